// Registers the element kinds of the promotion folder.
#pragma once

#include "engine/kinds.hpp"

namespace pelvanis::promotion {

void registerKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::promotion
