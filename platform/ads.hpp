// The mobile ads package: one banner and one interstitial, with results as platform events.
#pragma once

#include <string>
#include <vector>

#include "platform/types.hpp"

namespace pelvanis::platform {

// Who the ads are for. This app is for children, so both default on; real phone SDKs must honour them.
struct AdAudience {
  bool childDirected = true;
  bool nonPersonalised = true;
};

class Ads {
 public:
  virtual ~Ads() = default;
  // Set once by the app before any other call.
  virtual void setAudience(const AdAudience& audience) = 0;
  virtual void initialiseBanner(const std::string& unitId) = 0;
  virtual void initialiseInterstitial(const std::string& unitId, const std::string& appId) = 0;
  // Size of the banner in display pixels.
  virtual double bannerWidth() = 0;
  virtual double bannerHeight() = 0;
  // Places the banner's top left corner, in display pixels.
  virtual void moveBanner(double x, double y) = 0;
  virtual void addBannerAt(const std::string& unitId, int kind, double x, double y) = 0;
  virtual void loadInterstitial() = 0;
  // "Ready" once the interstitial can be shown.
  virtual std::string interstitialStatus() = 0;
  virtual void showInterstitial() = 0;
  // Result events that arrived since the last call.
  virtual std::vector<Event> takeEvents() = 0;
};

}  // namespace pelvanis::platform
