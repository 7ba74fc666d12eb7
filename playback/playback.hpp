// Registers the element kinds of the playback folder, and names the player of each track.
#pragma once

#include <string>

#include "engine/kinds.hpp"

namespace pelvanis::playback {

// The player kinds: oPlayer_Minimalist1 … oPlayer_Minimalist40 play tracks 0…39, and
// oPlayer_Minimalist1e … oPlayer_Minimalist10e play tracks 40…49.
void registerKinds(engine::KindRegistry& kinds);

// The name of the player kind of `track` (0…49). Any other track throws std::out_of_range.
std::string playerKind(int track);

// Draw order value of every player: in front of everything else the app draws.
inline constexpr double kPlayerDepth = -10000;

}  // namespace pelvanis::playback
