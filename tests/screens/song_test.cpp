// Tests of songs: tracks, labels, kind names and refusals.
#include "screens/song.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "playback/playback.hpp"

namespace pelvanis::screens {
namespace {

TEST(Song, TracksLabelsAndKindNames) {
  struct Case {
    Series series;
    int number;
    int track;
    const char* label;
  };
  for (const Case& c : {Case{Series::Main, 1, 0, "1"}, Case{Series::Main, 12, 11, "12"},
                        Case{Series::Main, 40, 39, "40"}, Case{Series::E, 1, 40, "1e"},
                        Case{Series::E, 3, 42, "3e"}, Case{Series::E, 10, 49, "10e"}}) {
    SCOPED_TRACE(c.label);
    const Song song(c.series, c.number);
    EXPECT_EQ(song.track(), c.track);
    EXPECT_EQ(song.label(), c.label);
    EXPECT_EQ(Song::fromLabel(c.label), song);
    const std::string l = c.label;
    EXPECT_EQ(song.kinds(), (std::vector<std::string>{"j" + l, "o_" + l, "oPlayer_Minimalist" + l,
                                                      "o_back" + l, "o_next" + l}));
  }
  EXPECT_EQ(listButtonKind(Series::Main), "object7");
  EXPECT_EQ(listButtonKind(Series::E), "object7e");
}

TEST(Song, PlayerNamesAgreeWithThePlaybackFolder) {
  const auto all = Song::all();
  ASSERT_EQ(all.size(), 50u);
  for (const Song& song : all) EXPECT_EQ(song.playerKind(), playback::playerKind(song.track()));
}

TEST(Song, NumbersOutsideTheSeriesAreRefused) {
  struct Case {
    Series series;
    int number;
    const char* message;
  };
  for (const Case& c : {Case{Series::Main, 0, "no song 0 in the main series"},
                        Case{Series::Main, 41, "no song 41 in the main series"},
                        Case{Series::E, 11, "no song 11 in the e-series"},
                        Case{Series::E, -1, "no song -1 in the e-series"}}) {
    try {
      Song(c.series, c.number);
      ADD_FAILURE() << c.message << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  for (const char* bad :
       {"", "0", "41", "11e", "0e", "e", "01", "+1", "-3", "1 ", "12x", "1ee", "3E"}) {
    EXPECT_FALSE(Song::fromLabel(bad).has_value()) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace pelvanis::screens
