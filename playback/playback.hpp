// Registers the element kinds of the playback folder.
#pragma once

#include "engine/kinds.hpp"

namespace pelvanis::playback {

void registerKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::playback
