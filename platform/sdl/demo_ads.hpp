// The demo ads package for the desktop: a placeholder banner and a placeholder interstitial.
#pragma once

#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/sdl/clock.hpp"
#include "platform/sdl/view.hpp"

namespace pelvanis::platform::sdl {

class Painter;

// Behaves like a phone's ads package, with nothing fetched: the interstitial "loads" in about a
// second and posts the same result event, and both ads are drawn as plainly marked placeholders.
class DemoAds final : public Ads {
 public:
  static constexpr double kBannerWidth = 320;
  static constexpr double kBannerHeight = 50;
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kLoadEventId = 9817;

  explicit DemoAds(Clock clock = steadyClock());

  void setAudience(const AdAudience& audience) override { audience_ = audience; }
  void initialiseBanner(const std::string& unitId) override { bannerUnit_ = unitId; }
  void initialiseInterstitial(const std::string& unitId, const std::string& appId) override;
  double bannerWidth() override { return kBannerWidth; }
  double bannerHeight() override { return kBannerHeight; }
  void moveBanner(double x, double y) override;
  void addBannerAt(const std::string& unitId, int kind, double x, double y) override;
  void loadInterstitial() override;
  std::string interstitialStatus() override;
  void showInterstitial() override;
  std::vector<Event> takeEvents() override;

  const AdAudience& audience() const { return audience_; }
  bool bannerShown() const { return bannerShown_; }
  double bannerX() const { return bannerX_; }
  double bannerY() const { return bannerY_; }
  bool interstitialShowing() const { return state_ == State::Showing; }

  // A press in output pixels while the interstitial shows: its close button dismisses it.
  void pressAt(double px, double py);

  // Where the interstitial's parts go on an output.
  struct CardLayout {
    PixelRect card;
    PixelRect close;
    // The close button's press area, a little larger than the button for small fingers.
    PixelRect closeArea;
  };
  static CardLayout cardLayout(const ViewMapping& mapping);

  // Drawn over the app's frame, in output pixels.
  void drawBanner(Painter& painter) const;
  void drawInterstitial(Painter& painter);

 private:
  enum class State { Idle, Loading, Ready, Showing };
  // Finishes a load whose second is up.
  void update();

  Clock clock_;
  AdAudience audience_;
  std::string bannerUnit_;
  std::string interstitialUnit_;
  std::string appId_;
  bool bannerShown_ = false;
  double bannerX_ = 0;
  double bannerY_ = 0;
  State state_ = State::Idle;
  double loadStarted_ = 0;
  std::vector<Event> events_;
  // The output the card was last drawn on, for placing the close button.
  ViewMapping lastMapping_;
};

}  // namespace pelvanis::platform::sdl
