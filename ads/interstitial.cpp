// ads_velmor: loads an interstitial and shows it when its screen ends, once it has loaded.
#include "ads/interstitial.hpp"

#include <string>
#include <variant>

#if !defined(PELVANIS_AD_INTERSTITIAL_ID) || !defined(PELVANIS_AD_APP_ID)
#error "PELVANIS_AD_INTERSTITIAL_ID and PELVANIS_AD_APP_ID must be set by the build"
#endif

namespace pelvanis::ads {

namespace {

// A missing key or a value of the other type never matches.
bool numberIs(const platform::Event& event, const char* key, double want) {
  const auto it = event.find(key);
  if (it == event.end()) return false;
  const double* v = std::get_if<double>(&it->second);
  return v && *v == want;
}

bool textIs(const platform::Event& event, const char* key, const char* want) {
  const auto it = event.find(key);
  if (it == event.end()) return false;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v && *v == want;
}

}  // namespace

const char* interstitialUnitId() { return PELVANIS_AD_INTERSTITIAL_ID; }
const char* applicationId() { return PELVANIS_AD_APP_ID; }

bool isLoadedEvent(const platform::Event& event) {
  return numberIs(event, "id", Interstitial::kLoadEventId) &&
         textIs(event, "type", Interstitial::kLoadEventType) && numberIs(event, "loaded", 1);
}

void Interstitial::onCreate() {
  platform::Ads& ads = rt().ads();
  ads.initialiseInterstitial(interstitialUnitId(), applicationId());
  ads.loadInterstitial();
  interstitial_loaded = 0;
}

void Interstitial::onStep() {
  if (rt().ads().interstitialStatus() == "Ready") interstitial_loaded = 1;
}

void Interstitial::onEvent(const platform::Event& event) {
  if (isLoadedEvent(event)) interstitial_loaded = 1;
}

void Interstitial::onScreenEnd() {
  if (interstitial_loaded == 1) {
    interstitial_loaded = 0;
    rt().ads().showInterstitial();
  }
}

}  // namespace pelvanis::ads
