// The app's element kinds and its three screens.
#include "app/app.hpp"

#include <cstdlib>

#include "ads/ads.hpp"
#include "playback/playback.hpp"
#include "promotion/promotion.hpp"
#include "screens/screens.hpp"

namespace pelvanis::app {

engine::KindRegistry makeKinds() {
  engine::KindRegistry kinds;
  playback::registerKinds(kinds);
  screens::registerKinds(kinds);
  promotion::registerKinds(kinds);
  ads::registerKinds(kinds);
  return kinds;
}

std::vector<engine::Screen> screens() {
  std::vector<engine::Screen> out;
  // The title screen: both song lists, two store links and the banner. The links stand below the
  // rows of the lists and of the song pages, which a list button builds on top of this screen.
  out.push_back({"cover",
                 "bg_cover",
                 {255, 226, 120},
                 {{"object7", 140, 380},
                  {"object7e", 252, 380},
                  {"o_promo", 120, 608},
                  {"object77", 256, 608},
                  {"o_iklan", 0, 0}}});
  // The home screen: both song lists.
  out.push_back(
      {"rm_main", "bg_rm_main", {170, 220, 255}, {{"object7", 140, 300}, {"object7e", 252, 300}}});
  // The exit screen: the exit controls and the interstitial.
  out.push_back({"room3",
                 "bg_room3",
                 {200, 235, 210},
                 {{"exit_iklan", 140, 96},
                  {"o_halvaro1", 16, 180},
                  {"o_tevrino1", 128, 180},
                  {"o_morisket1", 240, 180},
                  {"o_quenlit1", 352, 180},
                  {"o_share", 40, 320},
                  {"o_main", 180, 320},
                  {"exit_promo", 320, 320},
                  {"ads_velmor", 0, 0}}});
  return out;
}

void addScreens(engine::Runtime& rt) {
  for (auto& screen : screens()) rt.addScreen(std::move(screen));
}

std::string assetDir() {
  if (const char* env = std::getenv("PELVANIS_ASSETS"); env && *env) return env;
  return PELVANIS_ASSET_DIR;
}

}  // namespace pelvanis::app
