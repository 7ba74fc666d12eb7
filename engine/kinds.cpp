// The registry of element kinds.
#include "engine/kinds.hpp"

#include <stdexcept>

namespace pelvanis::engine {

void KindRegistry::add(KindInfo info) {
  if (!info.make) throw std::logic_error("kind " + info.name + " has no factory");
  std::string name = info.name;
  if (!kinds_.emplace(name, std::move(info)).second) {
    throw std::logic_error("kind " + name + " registered twice");
  }
}

const KindInfo* KindRegistry::find(const std::string& name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace pelvanis::engine
