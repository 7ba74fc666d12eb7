// The buttons that switch screens, and the wake lock.
#include "screens/screen_buttons.hpp"

#include "screens/depths.hpp"

namespace pelvanis::screens {

void holdWakeLock(engine::Runtime& rt) {
  const platform::Os os = rt.phone().os();
  if (os == platform::Os::Android || os == platform::Os::Ios) rt.phone().powerSavingOff();
}

void ScreenButton::onPress() {
  rt().gotoScreen(target_);
  if (stopsAudio_) rt().audio().stopAll();
}

void ScreenButton::onStep() {
  if (wakeLock_) holdWakeLock(rt());
}

void registerScreenButtons(engine::KindRegistry& kinds) {
  kinds.add<ScreenButton>("object34", kButtonDepth, std::string("room3"), true, true);
  kinds.add<ScreenButton>("object250", kButtonDepth, std::string("cover"), true, true);
  kinds.add<ScreenButton>("object256", kButtonDepth, std::string("rm_main"), false, false);
  kinds.add<ScreenButton>("o_main", kButtonDepth, std::string("rm_main"), true, false);
}

}  // namespace pelvanis::screens
