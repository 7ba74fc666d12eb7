// Registers the element kinds of the ads folder.
#pragma once

#include "engine/kinds.hpp"

namespace pelvanis::ads {

void registerKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::ads
