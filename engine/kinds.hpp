// The registry of element kinds: a name, an image, a draw order value and a factory for each.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/element.hpp"

namespace pelvanis::engine {

struct KindInfo {
  std::string name;
  // Image drawn by the default draw handler and giving the press area; empty for none.
  std::string image;
  double depth = 0;
  std::function<std::unique_ptr<Element>()> make;
};

class KindRegistry {
 public:
  // Registers a kind; a name given twice is a programming error and throws.
  void add(KindInfo info);
  // Shorthand: a kind whose image has the kind's own name.
  template <class T, class... Args>
  void add(const std::string& name, double depth, Args... args) {
    add(KindInfo{name, name, depth, [=] { return std::make_unique<T>(args...); }});
  }
  const KindInfo* find(const std::string& name) const;
  const std::map<std::string, KindInfo>& all() const { return kinds_; }

 private:
  std::map<std::string, KindInfo> kinds_;
};

// A kind with no handlers of its own: it only shows its image.
class Plain : public Element {};

}  // namespace pelvanis::engine
