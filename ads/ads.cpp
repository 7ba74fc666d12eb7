// Registers the element kinds of the ads folder.
#include "ads/ads.hpp"

#include <memory>

#include "ads/banner.hpp"
#include "ads/interstitial.hpp"

namespace pelvanis::ads {

void registerKinds(engine::KindRegistry& kinds) {
  // Neither has an image: the ads package draws over the app, and nothing here takes a press.
  kinds.add(engine::KindInfo{"o_iklan", "", 0, [] { return std::make_unique<Banner>(); }});
  kinds.add(engine::KindInfo{"ads_velmor", "", 0, [] { return std::make_unique<Interstitial>(); }});
}

}  // namespace pelvanis::ads
