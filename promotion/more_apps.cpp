// The more-apps page that replaces the exit controls, and the button that ends the app.
#include "promotion/more_apps.hpp"

#include "promotion/store_links.hpp"

namespace pelvanis::promotion {

namespace {
constexpr double kButtonDepth = -100;
}  // namespace

void PromoTile::onCreate() {
  rt().state().time = 0;
  setTimer(kFirstTick);
}

void PromoTile::onTimer() {
  double& time = rt().state().time;
  time += 1;
  setTimer(kTickFrames);
  // The counter is shared, so whichever tile ticks first in the closing round closes the page;
  // the tiles that tick after it in that frame find it above the limit too.
  if (time > kTimeLimit) {
    rt().removeKind(kind());
    rt().restartScreen();
  }
}

void PromoTile::onPress() { rt().phone().openUrl(storeAddress(package_)); }

void OpenMoreApps::onPress() {
  engine::Runtime& r = rt();
  for (std::string_view control : kExitControls) r.removeKind(std::string(control));
  r.create("o_sarvelin", 0, 0);
  r.create("exit_game", 430, 0);
  for (const PromotedApp& app : kPromotedApps) {
    r.create(std::string(app.tile), app.x, app.y, kTileDepth);
  }
}

void CloseMoreApps::onPress() {
  engine::Runtime& r = rt();
  for (const char* kind :
       {"o_tevrino", "o_sarvelin", "o_halvaro", "o_morisket", "o_quenlit", "exit_game"}) {
    r.removeKind(kind);
  }
  r.restartScreen();
}

void ExitApp::onPress() {
  rt().audio().stopAll();
  rt().endApp();
}

void registerMoreApps(engine::KindRegistry& kinds) {
  kinds.add<engine::Plain>("o_sarvelin", kBackdropDepth);
  kinds.add<CloseMoreApps>("exit_game", kCloseDepth);
  for (const PromotedApp& app : kPromotedApps) {
    kinds.add<PromoTile>(std::string(app.tile), kTileDepth, std::string(app.package));
  }
  kinds.add<OpenMoreApps>("exit_iklan", kButtonDepth);
  kinds.add<ExitApp>("exit_promo", kButtonDepth);
}

}  // namespace pelvanis::promotion
