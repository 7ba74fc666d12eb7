// ads_velmor: loads an interstitial and shows it when its screen ends, once it has loaded.
#pragma once

#include "engine/runtime.hpp"

namespace pelvanis::ads {

// The interstitial unit id and the application id, as set when the app was built.
const char* interstitialUnitId();
const char* applicationId();

// True for the ads package's result event saying the interstitial has loaded.
bool isLoadedEvent(const platform::Event& event);

class Interstitial : public engine::Element {
 public:
  // The result event's id and type for an interstitial load.
  static constexpr double kLoadEventId = 9817;
  static constexpr const char* kLoadEventType = "interstitial_load";

  void onCreate() override;
  void onStep() override;
  void onEvent(const platform::Event& event) override;
  void onScreenEnd() override;

  // 1 once an interstitial is known to be loaded and not yet shown.
  double interstitial_loaded = 0;
};

}  // namespace pelvanis::ads
