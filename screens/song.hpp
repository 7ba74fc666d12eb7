// A song of either series, and the names of its per-song element kinds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanis::screens {

enum class Series { Main, E };

class Song {
 public:
  static constexpr int kMainSongs = 40;
  static constexpr int kESongs = 10;

  // Song `number` of `series`; a number outside the series throws std::invalid_argument.
  Song(Series series, int number);

  // Reads a label such as "12" or "3e"; anything else gives no song.
  static std::optional<Song> fromLabel(std::string_view label);
  // Every song: the main series in order, then the e-series.
  static std::vector<Song> all();
  static int songsIn(Series series) { return series == Series::Main ? kMainSongs : kESongs; }

  Series series() const { return series_; }
  int number() const { return number_; }
  // Song N of the main series plays track N−1, song Ne track 39+N.
  int track() const { return series_ == Series::Main ? number_ - 1 : kMainSongs - 1 + number_; }
  // "12" or "3e".
  std::string label() const;

  // The neighbours within the series; the ends wrap round to the other end.
  Song previous() const;
  Song next() const;

  // The five per-song kinds: entry jN, player oPlayer_MinimalistN, back o_backN, next o_nextN,
  // picture o_N.
  std::string entryKind() const { return "j" + label(); }
  std::string playerKind() const { return "oPlayer_Minimalist" + label(); }
  std::string backKind() const { return "o_back" + label(); }
  std::string nextKind() const { return "o_next" + label(); }
  std::string pictureKind() const { return "o_" + label(); }
  std::vector<std::string> kinds() const;

  friend bool operator==(const Song&, const Song&) = default;

 private:
  Series series_;
  int number_;
};

// The list button of a series: object7 for the main series, object7e for the e-series.
std::string listButtonKind(Series series);

}  // namespace pelvanis::screens
