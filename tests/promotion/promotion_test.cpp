// Tests of the store links, sharing, the more-apps page and the exit button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promotion/more_apps.hpp"
#include "promotion/store_links.hpp"
#include "tests/promotion/stage.hpp"

namespace pelvanis::promotion {
namespace {

using testing::Placed;
using testing::Stage;

std::string address(const std::string& package) {
  return std::string("https://") + PELVANIS_STORE_HOST + "/store/apps/details?id=" + package;
}

const std::vector<std::string> kRoom3 = {"exit_iklan",  "o_halvaro1", "o_tevrino1",
                                         "o_morisket1", "o_quenlit1", "o_share",
                                         "o_main",      "exit_promo", "ads_velmor"};
const std::vector<std::string> kPage = {"ads_velmor", "o_sarvelin", "exit_game", "o_tevrino",
                                        "o_halvaro",  "o_morisket", "o_quenlit"};

std::vector<std::uint64_t> ids(const engine::Runtime& rt) {
  std::vector<std::uint64_t> out;
  for (const engine::Element* e : rt.elements()) out.push_back(e->id());
  return out;
}

std::vector<std::string> imagesDrawn(const Stage& s) {
  std::vector<std::string> out;
  for (const auto& call : s.graphics.lastFrame()) {
    if (const auto* img = std::get_if<platform::ImageCall>(&call)) out.push_back(img->image);
  }
  return out;
}

// Opens the page from room3 in the frame this runs; returns that frame.
std::int64_t openPage(Stage& s) {
  s.pressKind("exit_iklan");
  return s.rt->frameCount();
}

TEST(StoreLinks, EachKindOpensItsOwnPageAndLeavesScreenAndAudioAlone) {
  struct Case {
    const char* kind;
    const char* package;
  };
  const std::vector<Case> cases = {
      {"o_halvaro1", "com.korvanta.halvaro"},   {"o_halvaro", "com.korvanta.halvaro"},
      {"o_tevrino1", "com.korvanta.Tevrino"},   {"o_tevrino", "com.korvanta.Tevrino"},
      {"o_morisket1", "com.korvanta.morisket"}, {"o_morisket", "com.korvanta.morisket"},
      {"o_quenlit1", "com.korvanta.Quenlit"},   {"o_quenlit", "com.korvanta.Quenlit"},
      {"o_promo", "com.korvanta.pallowen"},     {"object77", "com.korvanta.vistrel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Stage s;
    s.rt->addScreen({"blank", "", {}, {}});
    s.rt->start("blank");
    s.rt->create(c.kind, 100, 100);
    s.audio->start(platform::AudioHandle::sound(0), 1, true);
    s.run();
    const auto before = ids(*s.rt);
    const double position = s.audio->voices().at(0).position;

    s.pressKind(c.kind);
    s.run();

    EXPECT_EQ(s.phone.urls(), std::vector<std::string>{address(c.package)});
    EXPECT_TRUE(s.phone.shares().empty());
    // A restart would have made the elements anew by now.
    EXPECT_EQ(s.rt->screen(), "blank");
    EXPECT_EQ(ids(*s.rt), before);
    const auto voices = s.audio->voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FALSE(voices[0].paused);
    EXPECT_NEAR(voices[0].position, position + 2.0 / engine::Runtime::kFps, 1e-9);
  }
}

TEST(StoreLinks, AddressesComeFromTheBuildSettingAndKeepCase) {
  EXPECT_EQ(storeHost(), PELVANIS_STORE_HOST);
  EXPECT_EQ(storeAddress("com.korvanta.Tevrino"), address("com.korvanta.Tevrino"));
  EXPECT_EQ(storeAddress(kOwnPackage), address("com.korvanta.nimbaro"));
}

TEST(Share, HandsThisAppsOwnAddressToTheShareSheet) {
  Stage s;
  s.rt->start("room3");
  s.run();
  s.pressKind("o_share");
  s.run();
  EXPECT_EQ(s.phone.shares(),
            std::vector<std::string>{"Aplikasi Pelvanis at " + address("com.korvanta.nimbaro")});
  EXPECT_TRUE(s.phone.urls().empty());
  EXPECT_EQ(s.kindsShown(), kRoom3);
}

TEST(MoreApps, OpeningReplacesTheExitControlsWithThePage) {
  Stage s;
  s.rt->start("room3");
  s.run();
  // The press lands where the first tile is about to stand; tiles made this frame take no press.
  openPage(s);

  const std::vector<Placed> expected = {
      {"ads_velmor", 0, 0, 0},
      {"o_sarvelin", 0, 0, kBackdropDepth},
      {"exit_game", 430, 0, kCloseDepth},
      {"o_tevrino", 9, 41, -1000},
      {"o_halvaro", 247, 41, -1000},
      {"o_morisket", 9, 272, -1000},
      {"o_quenlit", 247, 272, -1000},
  };
  EXPECT_EQ(s.placed(), expected);
  EXPECT_EQ(s.rt->state().time, 0);
  EXPECT_TRUE(s.phone.urls().empty());
  // Backdrop behind the tiles, close button in front of them.
  EXPECT_EQ(imagesDrawn(s), (std::vector<std::string>{"o_sarvelin", "o_tevrino", "o_halvaro",
                                                      "o_morisket", "o_quenlit", "exit_game"}));
}

TEST(MoreApps, ClosesItselfInTheSixthRoundOnTheSharedCount) {
  Stage s;
  s.ads.setStatus("Ready");
  s.rt->start("room3");
  s.run();
  const std::int64_t opened = openPage(s);

  // All four tiles tick in the same frames, so each round adds 4 to the one shared counter.
  struct Check {
    int after;
    double time;
  };
  for (const Check c : {Check{1, 4}, {30, 4}, {31, 8}, {61, 12}, {91, 16}, {121, 20}, {150, 20}}) {
    s.run(static_cast<int>(opened + c.after - s.rt->frameCount()));
    SCOPED_TRACE(c.after);
    EXPECT_EQ(s.rt->state().time, c.time);
    EXPECT_EQ(s.kindsShown(), kPage);
  }
  EXPECT_EQ(s.ads.interstitialsShown(), 0);

  // A press on the tile that ticks last in the closing frame: the tiles go in their timers,
  // before presses and drawing, so it opens nothing and that frame shows no tile.
  s.pressKind("o_quenlit");
  EXPECT_EQ(s.rt->frameCount(), opened + 151);
  EXPECT_TRUE(s.phone.urls().empty());
  EXPECT_EQ(imagesDrawn(s), (std::vector<std::string>{"o_sarvelin", "exit_game"}));
  EXPECT_EQ(s.kindsShown(), kRoom3);
  // The first tile closes the page and the three that tick after it in that frame do the same.
  EXPECT_EQ(s.rt->state().time, 24);
  // The restart ends the screen, and a loaded interstitial shows then.
  EXPECT_EQ(s.ads.interstitialsShown(), 1);
}

TEST(MoreApps, PressingATileOpensItsPageAndTheCountdownRunsOn) {
  Stage s;
  s.rt->start("room3");
  s.run();
  const std::int64_t opened = openPage(s);
  s.run(40);
  s.pressKind("o_morisket");
  EXPECT_EQ(s.phone.urls(), std::vector<std::string>{address("com.korvanta.morisket")});

  s.run(static_cast<int>(opened + 150 - s.rt->frameCount()));
  EXPECT_EQ(s.kindsShown(), kPage);
  s.run();
  EXPECT_EQ(s.kindsShown(), kRoom3);
}

TEST(MoreApps, CloseButtonRestartsTheScreenAndASecondOpeningCountsFromZero) {
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "closed by the button" : "closed by time");
    Stage s;
    s.rt->start("room3");
    s.run();
    const std::int64_t first = openPage(s);
    if (byButton) {
      s.run(70);
      s.pressKind("exit_game");
      EXPECT_TRUE(s.phone.urls().empty());
      // The page went in the press, before the frame was drawn; the restart came after.
      EXPECT_TRUE(imagesDrawn(s).empty());
    } else {
      s.run(static_cast<int>(first + 151 - s.rt->frameCount()));
    }
    EXPECT_EQ(s.kindsShown(), kRoom3);
    s.run(5);

    const std::int64_t second = openPage(s);
    EXPECT_EQ(s.rt->state().time, 0);
    s.run(150);
    EXPECT_EQ(s.rt->state().time, 20);
    EXPECT_EQ(s.kindsShown(), kPage);
    s.run();
    EXPECT_EQ(s.rt->frameCount(), second + 151);
    EXPECT_EQ(s.kindsShown(), kRoom3);
  }
}

TEST(Exit, StopsAllAudioAndEndsTheApp) {
  Stage s;
  s.rt->start("room3");
  s.audio->start(platform::AudioHandle::sound(0), 1, true);
  s.run();
  ASSERT_EQ(s.audio->voices().size(), 1u);

  s.pressKind("exit_promo");
  EXPECT_TRUE(s.rt->ended());
  EXPECT_TRUE(s.audio->voices().empty());
  const std::int64_t frame = s.rt->frameCount();
  s.run(3);
  EXPECT_EQ(s.rt->frameCount(), frame);
}

}  // namespace
}  // namespace pelvanis::promotion
