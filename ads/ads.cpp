// Registers the element kinds of the ads folder.
#include "ads/ads.hpp"

namespace pelvanis::ads {

void registerKinds(engine::KindRegistry& /*kinds*/) {}

}  // namespace pelvanis::ads
