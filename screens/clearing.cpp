// Screen clearing and the decorations.
#include "screens/clearing.hpp"

#include <unordered_set>

#include "screens/depths.hpp"
#include "screens/song.hpp"

namespace pelvanis::screens {

const std::vector<std::string>& decorationKinds() {
  static const std::vector<std::string> kinds = {"obint", "omuter", "ucing", "oendog", "bintang"};
  return kinds;
}

const std::vector<std::string>& hapusObjekKinds() {
  static const std::vector<std::string> kinds = [] {
    std::vector<std::string> out = {"oendog", "bintang", "omuter", "obint"};
    for (const Song& song : Song::all()) {
      for (std::string& k : song.kinds()) out.push_back(std::move(k));
    }
    for (const char* k : {"object7", "object7e", "object34", "object250", "object256", "o_main"}) {
      out.emplace_back(k);
    }
    return out;
  }();
  return kinds;
}

void hapus_objek(engine::Runtime& rt) {
  static const std::unordered_set<std::string> removed(hapusObjekKinds().begin(),
                                                       hapusObjekKinds().end());
  // One sweep instead of one per kind: only the players' removal handlers do anything, each to
  // its own track, so the order of removal does not matter.
  for (engine::Element* e : rt.elements()) {
    if (e->alive() && removed.contains(e->kind())) rt.remove(*e);
  }
}

void hapus_endog(engine::Runtime& rt) {
  rt.audio().stopAll();
  for (const std::string& k : decorationKinds()) rt.removeKind(k);
}

void placeDecorations(engine::Runtime& rt) {
  const bool tall = rt.profile() == engine::DisplayProfile::Tall;
  rt.create("obint", 40, 0);
  rt.create("omuter", 40, 325);
  rt.create("ucing", -60, tall ? 401 : 438);
  rt.create("oendog", 48, tall ? 500 : 538);
  rt.create("bintang", 407, tall ? 460 : 496);
}

void registerDecorations(engine::KindRegistry& kinds) {
  for (const std::string& k : decorationKinds()) {
    kinds.add<engine::Plain>(k, k == "oendog" ? kOendogDepth : kDecorationDepth);
  }
}

}  // namespace pelvanis::screens
