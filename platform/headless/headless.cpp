// The headless backend.
#include "platform/headless/headless.hpp"

namespace pelvanis::platform::headless {

void RecordingGraphics::beginFrame(Rgb margin) {
  current_.clear();
  margin_ = margin;
}

void RecordingGraphics::draw(const DrawCall& call) { current_.push_back(call); }

void RecordingGraphics::endFrame() {
  last_.swap(current_);
  current_.clear();
  lastMargin_ = margin_;
}

PointerState ScriptedInput::poll() {
  PointerState s;
  s.x = x_;
  s.y = y_;
  s.pressed = pendingPress_;
  s.released = pendingRelease_;
  if (pendingPress_) down_ = true;
  if (pendingRelease_) down_ = false;
  s.down = down_;
  pendingPress_ = false;
  pendingRelease_ = false;
  return s;
}

void ScriptedInput::move(double x, double y) {
  x_ = x;
  y_ = y;
}

void ScriptedInput::press() { pendingPress_ = true; }
void ScriptedInput::release() { pendingRelease_ = true; }

void ScriptedAds::initialiseBanner(const std::string& unitId) {
  calls_.push_back({"initialise_banner", {unitId}});
}

void ScriptedAds::initialiseInterstitial(const std::string& unitId, const std::string& appId) {
  calls_.push_back({"initialise_interstitial", {unitId, appId}});
}

double ScriptedAds::bannerWidth() {
  calls_.push_back({"banner_width", {}});
  return kBannerWidth;
}

double ScriptedAds::bannerHeight() {
  calls_.push_back({"banner_height", {}});
  return kBannerHeight;
}

void ScriptedAds::moveBanner(double x, double y) { calls_.push_back({"move_banner", {x, y}}); }

void ScriptedAds::addBannerAt(const std::string& unitId, int kind, double x, double y) {
  calls_.push_back({"add_banner_at", {unitId, static_cast<double>(kind), x, y}});
}

void ScriptedAds::loadInterstitial() { calls_.push_back({"load_interstitial", {}}); }

void ScriptedAds::showInterstitial() {
  calls_.push_back({"show_interstitial", {}});
  ++shown_;
}

std::vector<Event> ScriptedAds::takeEvents() {
  std::vector<Event> out;
  out.swap(pending_);
  return out;
}

}  // namespace pelvanis::platform::headless
