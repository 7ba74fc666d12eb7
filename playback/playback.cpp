// Registers the element kinds of the playback folder.
#include "playback/playback.hpp"

namespace pelvanis::playback {

void registerKinds(engine::KindRegistry& /*kinds*/) {}

}  // namespace pelvanis::playback
