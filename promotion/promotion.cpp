// Registers the element kinds of the promotion folder.
#include "promotion/promotion.hpp"

namespace pelvanis::promotion {

void registerKinds(engine::KindRegistry& /*kinds*/) {}

}  // namespace pelvanis::promotion
