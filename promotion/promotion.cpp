// Registers the element kinds of the promotion folder.
#include "promotion/promotion.hpp"

#include "promotion/more_apps.hpp"
#include "promotion/store_links.hpp"

namespace pelvanis::promotion {

void registerKinds(engine::KindRegistry& kinds) {
  registerStoreLinks(kinds);
  registerMoreApps(kinds);
}

}  // namespace pelvanis::promotion
