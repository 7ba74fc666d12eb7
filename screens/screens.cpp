// Registers the element kinds of the screens folder.
#include "screens/screens.hpp"

#include "screens/clearing.hpp"
#include "screens/screen_buttons.hpp"
#include "screens/song_lists.hpp"
#include "screens/song_page.hpp"

namespace pelvanis::screens {

void registerKinds(engine::KindRegistry& kinds) {
  registerScreenButtons(kinds);
  registerDecorations(kinds);
  registerSongListKinds(kinds);
  registerSongPageKinds(kinds);
}

}  // namespace pelvanis::screens
