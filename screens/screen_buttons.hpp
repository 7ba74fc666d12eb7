// The buttons that switch screens, and the wake lock that some elements hold every frame.
#pragma once

#include <string>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"

namespace pelvanis::screens {

// Switches the phone's power saving off on Android and iOS; elsewhere it does nothing.
void holdWakeLock(engine::Runtime& rt);

// A press changes the screen at the end of the frame and, if asked, stops all audio.
class ScreenButton : public engine::Element {
 public:
  ScreenButton(std::string target, bool stopsAudio, bool wakeLock)
      : target_(std::move(target)), stopsAudio_(stopsAudio), wakeLock_(wakeLock) {}
  void onPress() override;
  void onStep() override;

 private:
  std::string target_;
  bool stopsAudio_;
  bool wakeLock_;
};

// object34, object250, object256 and o_main.
void registerScreenButtons(engine::KindRegistry& kinds);

}  // namespace pelvanis::screens
