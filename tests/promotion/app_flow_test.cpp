// Tests of the store links, the more-apps page, exit and the ads on the app's own screens and
// images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/headless_app.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::promotion {
namespace {

std::string address(const std::string& package) {
  return std::string("https://") + PELVANIS_STORE_HOST + "/store/apps/details?id=" + package;
}

std::vector<std::string> kindsOf(nlohmann::json dump) {
  std::vector<std::string> out;
  for (const auto& e : dump["elements"]) out.push_back(e["kind"].get<std::string>());
  return out;
}

class AppFlow : public ::testing::Test {
 protected:
  AppFlow() : app_(setup()) {}

  static app::HeadlessSetup setup() {
    app::HeadlessSetup s;
    s.soundDir = pelvanis::testing::makeTrackFolder("promotion_app", {{0, 1.0}});
    return s;
  }

  // Taps the middle of the first element of `kind`, as the app's image manifest sizes it.
  void tapKind(const std::string& kind) {
    const auto found = app_.runtime().elementsOf(kind);
    ASSERT_FALSE(found.empty()) << kind;
    const platform::ImageInfo* img = app_.images().find(kind);
    ASSERT_NE(img, nullptr) << kind;
    app_.tap(found.front()->x - img->xorigin + img->width / 2,
             found.front()->y - img->yorigin + img->height / 2);
  }

  app::HeadlessApp app_;
};

TEST_F(AppFlow, CoverPlacesTheBannerAndItsLinksOpenTheirPages) {
  const auto log = app_.dump()["log"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(log.begin(), log.end(), "--Moved banner to: 80,750"), 1);
  tapKind("o_promo");
  tapKind("object77");
  EXPECT_EQ(app_.phone().urls(), (std::vector<std::string>{address("com.korvanta.pallowen"),
                                                           address("com.korvanta.vistrel")}));
  EXPECT_EQ(app_.runtime().screen(), "cover");
}

TEST_F(AppFlow, ExitControlsOfRoom3) {
  app_.runtime().gotoScreen("room3");
  app_.frames(1);
  const std::vector<std::string> controls = kindsOf(app_.dump());

  for (const char* link : {"o_halvaro1", "o_tevrino1", "o_morisket1", "o_quenlit1", "o_share"}) {
    tapKind(link);
  }
  EXPECT_EQ(app_.phone().urls(),
            (std::vector<std::string>{
                address("com.korvanta.halvaro"), address("com.korvanta.Tevrino"),
                address("com.korvanta.morisket"), address("com.korvanta.Quenlit")}));
  EXPECT_EQ(app_.phone().shares(),
            std::vector<std::string>{"Aplikasi Pelvanis at " + address("com.korvanta.nimbaro")});

  // The tap's press frame opens the page; its release frame is the first after opening.
  tapKind("exit_iklan");
  const std::int64_t opened = app_.runtime().frameCount() - 1;
  tapKind("o_halvaro");
  EXPECT_EQ(app_.phone().urls().back(), address("com.korvanta.halvaro"));
  app_.frames(static_cast<int>(opened + 150 - app_.runtime().frameCount()));
  EXPECT_EQ(app_.runtime().count("o_tevrino"), 1);
  EXPECT_EQ(app_.runtime().count("exit_iklan"), 0);
  app_.frames(1);
  EXPECT_EQ(kindsOf(app_.dump()), controls);

  tapKind("exit_promo");
  EXPECT_TRUE(app_.dump()["ended"].get<bool>());
}

}  // namespace
}  // namespace pelvanis::promotion
