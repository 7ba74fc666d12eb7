// Tests of the song page, its rows on both display profiles, and back/next navigation.
#include "screens/song_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/screens/screens_world.hpp"

namespace pelvanis::screens {
namespace {

using testing::World;

Song song(const std::string& label) { return *Song::fromLabel(label); }

// The kinds of the page of `label`, sorted.
std::vector<std::string> pageKinds(const std::string& label) {
  std::vector<std::string> out = {"obint",
                                  "omuter",
                                  "ucing",
                                  "oendog",
                                  "bintang",
                                  label.back() == 'e' ? "object7e" : "object7",
                                  "oPlayer_Minimalist" + label,
                                  "o_back" + label,
                                  "o_next" + label,
                                  "o_" + label};
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> sortedKinds(const World& w) {
  auto kinds = w.kindsOnScreen();
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

TEST(SongPage, OpenedFromAnotherPageLeavesExactlyOneOfEverything) {
  World w;
  openSongPage(*w.rt, song("12"));
  w.run(10);
  // The next button of song 12 at (310, 507), then the back button of song 13 at (120, 507).
  w.tap(315, 512);
  EXPECT_EQ(sortedKinds(w), pageKinds("13"));
  w.tap(125, 512);
  EXPECT_EQ(sortedKinds(w), pageKinds("12"));
  // A page opened straight over a page, as an entry's press does.
  openSongPage(*w.rt, song("1e"));
  w.run();
  EXPECT_EQ(sortedKinds(w), pageKinds("1e"));
  const auto voices = w.audio->voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].track, 40);
}

TEST(SongPage, BackAndNextMoveThroughEachSeriesRoundTheEnds) {
  struct Move {
    std::string from;
    bool next;
    std::string opens;
  };
  // The ends first, then every other move.
  std::vector<Move> moves = {
      {"1", false, "40"}, {"40", true, "1"}, {"1e", false, "10e"}, {"10e", true, "1e"}};
  for (int n = 2; n <= 40; ++n) moves.push_back({std::to_string(n), false, std::to_string(n - 1)});
  for (int n = 1; n <= 39; ++n) moves.push_back({std::to_string(n), true, std::to_string(n + 1)});
  for (int n = 2; n <= 10; ++n) {
    moves.push_back({std::to_string(n) + "e", false, std::to_string(n - 1) + "e"});
  }
  for (int n = 1; n <= 9; ++n) {
    moves.push_back({std::to_string(n) + "e", true, std::to_string(n + 1) + "e"});
  }
  World w;
  for (const Move& m : moves) {
    SCOPED_TRACE((m.next ? "o_next" : "o_back") + m.from);
    openSongPage(*w.rt, song(m.from));
    w.run();
    w.tap(m.next ? 315 : 125, 512);
    EXPECT_EQ(sortedKinds(w), pageKinds(m.opens));
  }
}

TEST(SongPage, RowsAndDecorationsFollowTheDisplayProfile) {
  struct Case {
    const char* name;
    int height;
    double y1, y2, ucing, oendog, bintang;
  };
  // 1440 px at 320 dpi is exactly 720 units, still short; two pixels more is tall.
  for (const Case& c : {Case{"short", 1440, 545, 533, 438, 538, 496},
                        Case{"tall", 1442, 507, 496, 401, 500, 460}}) {
    for (const char* label : {"12", "3e"}) {
      SCOPED_TRACE(std::string(c.name) + " " + label);
      World w({480, c.height, 320});
      openSongPage(*w.rt, song(label));
      const std::string l = label;
      struct Want {
        std::string kind;
        double x, y;
      };
      const std::vector<Want> want = {{l.back() == 'e' ? "object7e" : "object7", 217, c.y1},
                                      {"obint", 40, 0},
                                      {"omuter", 40, 325},
                                      {"ucing", -60, c.ucing},
                                      {"oendog", 48, c.oendog},
                                      {"bintang", 407, c.bintang},
                                      {"oPlayer_Minimalist" + l, 369, c.y2},
                                      {"o_back" + l, 120, c.y1},
                                      {"o_next" + l, 310, c.y1},
                                      {"o_" + l, 0, 0}};
      const auto elements = w.rt->elements();
      ASSERT_EQ(elements.size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(elements[i]->kind(), want[i].kind);
        EXPECT_EQ(elements[i]->x, want[i].x) << want[i].kind;
        EXPECT_EQ(elements[i]->y, want[i].y) << want[i].kind;
      }
      // The picture is at the back, the decorations on it, the buttons in front, the player
      // before everything; oendog keeps its own value.
      const double picture = w.only("o_" + l)->depth;
      const double player = w.only("oPlayer_Minimalist" + l)->depth;
      EXPECT_EQ(player, -10000);
      EXPECT_EQ(w.only("oendog")->depth, 0);
      for (const char* d : {"obint", "omuter", "ucing", "oendog", "bintang"}) {
        EXPECT_LT(w.only(d)->depth, picture) << d;
        EXPECT_GT(w.only(d)->depth, w.only("o_back" + l)->depth) << d;
      }
      for (const std::string& b : {"o_back" + l, "o_next" + l, elements[0]->kind()}) {
        EXPECT_GT(w.only(b)->depth, player) << b;
      }
    }
  }
}

TEST(ListButtons, AmongAScreensStartingElementsStopAudioAndPlaceOneSetOfDecorations) {
  World w;
  w.audio->start(platform::AudioHandle::sound(0), 0, true);
  w.run();
  ASSERT_EQ(w.audio->voices().size(), 1u);
  w.rt->gotoScreen("lists");
  w.run();
  EXPECT_TRUE(w.audio->voices().empty());
  EXPECT_EQ(w.kindsOnScreen(), (std::vector<std::string>{"object7", "object7e", "obint", "omuter",
                                                         "ucing", "oendog", "bintang"}));
}

TEST(ListButtons, HoldTheWakeLockOnPhonesOnly) {
  struct Case {
    platform::Os os;
    const char* kind;
    bool held;
  };
  for (const Case& c :
       {Case{platform::Os::Android, "object7", true}, Case{platform::Os::Ios, "object7e", true},
        Case{platform::Os::Linux, "object7", false},
        Case{platform::Os::Macos, "object7e", false}}) {
    SCOPED_TRACE(std::string(platform::osName(c.os)) + " " + c.kind);
    World w({480, 800, 160}, c.os);
    w.rt->create(c.kind, 0, 0);
    EXPECT_FALSE(w.phone.wakeLock());
    w.run();
    EXPECT_EQ(w.phone.wakeLock(), c.held);
  }
}

}  // namespace
}  // namespace pelvanis::screens
