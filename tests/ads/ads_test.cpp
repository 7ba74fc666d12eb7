// Tests of the banner element o_iklan and the interstitial element ads_velmor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/banner.hpp"
#include "ads/interstitial.hpp"
#include "tests/promotion/stage.hpp"

namespace pelvanis::ads {
namespace {

using platform::Event;
using platform::EventValue;
using platform::headless::AdsCall;
using testing::Stage;

std::vector<std::string> describe(const std::vector<AdsCall>& calls) {
  std::vector<std::string> out;
  for (const AdsCall& c : calls) {
    std::string line = c.op + "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      if (i) line += ", ";
      if (const double* d = std::get_if<double>(&c.args[i])) {
        line += formatNumber(*d);
      } else {
        line += std::get<std::string>(c.args[i]);
      }
    }
    out.push_back(line + ")");
  }
  return out;
}

std::vector<std::string> bannerCalls(const std::string& px, const std::string& py) {
  const std::string id = PELVANIS_AD_BANNER_ID;
  return {"initialise_banner(" + id + ")", "banner_width()", "banner_height()",
          "move_banner(" + px + ", " + py + ")",
          "add_banner_at(" + id + ", 6, " + px + ", " + py + ")"};
}

TEST(Banner, IsCentredAtTheBottomOfTheDisplayInDisplayPixels) {
  // The headless ads package reports a 320x50 banner.
  struct Case {
    int width;
    int height;
    const char* px;
    const char* py;
  };
  const std::vector<Case> cases = {
      {480, 800, "80", "750"},
      {1080, 2340, "380", "2290"},
      {481, 800, "80.5", "750"},
      // A display narrower than the banner: the spare width is negative and split the same way.
      {300, 480, "-10", "430"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Stage s({c.width, c.height, 160});
    s.rt->start("cover");

    EXPECT_EQ(s.rt->state().BANNER_ID, PELVANIS_AD_BANNER_ID);
    EXPECT_EQ(describe(s.ads.calls()), bannerCalls(c.px, c.py));
    // The one debug line, and nothing else in the log: the unit id never reaches it.
    EXPECT_EQ(s.log.lines(),
              std::vector<std::string>{std::string("--Moved banner to: ") + c.px + "," + c.py});
  }
}

TEST(Banner, EveryOpeningOfItsScreenPlacesItAgain) {
  Stage s;
  s.rt->start("cover");
  s.run(3);
  s.rt->restartScreen();
  s.run();
  std::vector<std::string> twice = bannerCalls("80", "750");
  const std::vector<std::string> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(describe(s.ads.calls()), twice);
  EXPECT_EQ(s.log.lines().size(), 2u);
}

TEST(Banner, NumbersAreWrittenShortAndExact) {
  const std::vector<std::pair<double, std::string>> cases = {
      {80, "80"},  {80.5, "80.5"},   {0.1, "0.1"},   {-10, "-10"},
      {-0.0, "0"}, {0.125, "0.125"}, {2290, "2290"}, {1e21, "1000000000000000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(Interstitial, CreationInitialisesThenRequestsOneLoad) {
  Stage s;
  s.rt->start("room3");
  s.run(5);
  EXPECT_EQ(
      describe(s.ads.calls()),
      (std::vector<std::string>{std::string("initialise_interstitial(") +
                                    PELVANIS_AD_INTERSTITIAL_ID + ", " + PELVANIS_AD_APP_ID + ")",
                                "load_interstitial()"}));
}

TEST(Interstitial, ShownAtScreenEndOnlyOnceLoaded) {
  const Event loaded = {
      {"id", 9817.0}, {"type", std::string("interstitial_load")}, {"loaded", 1.0}};
  auto with = [&](const std::string& key, EventValue v) {
    Event e = loaded;
    e[key] = std::move(v);
    return e;
  };
  auto without = [&](const std::string& key) {
    Event e = loaded;
    e.erase(key);
    return e;
  };
  struct Case {
    const char* name;
    std::string status;
    std::vector<Event> events;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"nothing loaded yet", "", {}, false},
      {"status Ready", "Ready", {}, true},
      {"status not Ready", "Loading", {}, false},
      {"load event", "", {loaded}, true},
      {"another id", "", {with("id", 9818.0)}, false},
      {"another type", "", {with("type", std::string("banner_load"))}, false},
      {"loaded 0", "", {with("loaded", 0.0)}, false},
      {"loaded 0 after loaded 1 leaves it loaded", "", {loaded, with("loaded", 0.0)}, true},
      {"id as text", "", {with("id", std::string("9817"))}, false},
      {"loaded as text", "", {with("loaded", std::string("1"))}, false},
      {"type as number", "", {with("type", 1.0)}, false},
      {"no loaded key", "", {without("loaded")}, false},
      {"no id key", "", {without("id")}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.rt->start("room3");
    s.run();
    s.ads.setStatus(c.status);
    for (const Event& e : c.events) s.ads.post(e);
    s.run(2);
    EXPECT_EQ(s.ads.interstitialsShown(), 0);

    s.rt->restartScreen();
    s.run();
    EXPECT_EQ(s.ads.interstitialsShown(), c.shown ? 1 : 0);
    // The show belongs to the screen that ended, before the next one's element asks for its own.
    const std::vector<std::string> calls = describe(s.ads.calls());
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.at(2), c.shown ? "show_interstitial()" : calls.at(0));

    // The new element waits for its own signal: only a status that still reads Ready loads it.
    s.rt->restartScreen();
    s.run();
    EXPECT_EQ(s.ads.interstitialsShown(), (c.shown ? 1 : 0) + (c.status == "Ready" ? 1 : 0));
  }
}

}  // namespace
}  // namespace pelvanis::ads
