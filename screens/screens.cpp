// Registers the element kinds of the screens folder.
#include "screens/screens.hpp"

#include "screens/screen_buttons.hpp"

namespace pelvanis::screens {

void registerKinds(engine::KindRegistry& kinds) { registerScreenButtons(kinds); }

}  // namespace pelvanis::screens
