// Registers the element kinds of the screens folder.
#pragma once

#include "engine/kinds.hpp"

namespace pelvanis::screens {

void registerKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::screens
