// The demo ads package: its load timer, result event and interstitial card.
#include "platform/sdl/demo_ads.hpp"

#include <gtest/gtest.h>

namespace pelvanis::platform::sdl {
namespace {

const Event kLoaded{{"id", 9817.0}, {"type", std::string("interstitial_load")}, {"loaded", 1.0}};

TEST(DemoAds, InterstitialIsReadyAfterAboutASecondWithOneEvent) {
  double now = 100;
  DemoAds ads([&] { return now; });
  EXPECT_EQ(ads.interstitialStatus(), "");
  ads.loadInterstitial();
  struct Step {
    double at;
    const char* status;
    size_t events;
  };
  for (const Step& step : {Step{100.0, "", 0}, Step{100.5, "", 0}, Step{100.99, "", 0},
                           Step{101.0, "Ready", 1}, Step{103.0, "Ready", 0}}) {
    SCOPED_TRACE(step.at);
    now = step.at;
    EXPECT_EQ(ads.interstitialStatus(), step.status);
    const std::vector<Event> events = ads.takeEvents();
    ASSERT_EQ(events.size(), step.events);
    if (!events.empty()) {
      EXPECT_EQ(events.front(), kLoaded);
    }
  }
}

TEST(DemoAds, ShowingTakesTheReadyAdAndClosingEndsIt) {
  double now = 0;
  DemoAds ads([&] { return now; });
  // Not loaded yet: nothing to show.
  ads.showInterstitial();
  EXPECT_FALSE(ads.interstitialShowing());
  ads.loadInterstitial();
  now = 1.2;
  ads.showInterstitial();
  EXPECT_TRUE(ads.interstitialShowing());
  EXPECT_EQ(ads.interstitialStatus(), "");
  // The load event still arrives, once.
  EXPECT_EQ(ads.takeEvents(), std::vector<Event>{kLoaded});

  const PixelRect close = DemoAds::cardLayout(ViewMapping::forOutput(480, 800)).close;
  ads.pressAt(10, 700);
  EXPECT_TRUE(ads.interstitialShowing());
  ads.pressAt(close.x + 1, close.y + 1);
  EXPECT_FALSE(ads.interstitialShowing());
  EXPECT_EQ(ads.interstitialStatus(), "");

  // A new load starts afresh.
  ads.loadInterstitial();
  now = 1.5;
  EXPECT_EQ(ads.interstitialStatus(), "");
  now = 2.3;
  EXPECT_EQ(ads.interstitialStatus(), "Ready");
}

TEST(DemoAds, BannerKeepsItsPlaceAndAudience) {
  DemoAds ads([] { return 0.0; });
  ads.setAudience({true, false});
  EXPECT_EQ(ads.bannerWidth(), 320);
  EXPECT_EQ(ads.bannerHeight(), 50);
  ads.initialiseBanner("unit");
  EXPECT_FALSE(ads.bannerShown());
  ads.addBannerAt("unit", 0, 80, 750);
  EXPECT_TRUE(ads.bannerShown());
  ads.moveBanner(80, 700);
  EXPECT_EQ(ads.bannerY(), 700);
  EXPECT_TRUE(ads.audience().childDirected);
  EXPECT_FALSE(ads.audience().nonPersonalised);
}

TEST(DemoAds, CloseButtonSitsTopRightInsideEveryOutput) {
  for (auto [w, h] : {std::pair{480, 800}, {1024, 768}, {1440, 2960}, {200, 200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const DemoAds::CardLayout l = DemoAds::cardLayout(ViewMapping::forOutput(w, h));
    EXPECT_GE(l.close.x, w / 2);
    EXPECT_LE(l.close.x + l.close.w, w);
    EXPECT_GE(l.close.y, 0);
    EXPECT_LT(l.close.y + l.close.h, h / 2);
    EXPECT_GE(l.card.x, 0);
    EXPECT_LE(l.card.x + l.card.w, w);
  }
}

}  // namespace
}  // namespace pelvanis::platform::sdl
