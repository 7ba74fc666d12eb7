// Songs, their labels and neighbours, and their kind names.
#include "screens/song.hpp"

#include <charconv>
#include <stdexcept>

namespace pelvanis::screens {

Song::Song(Series series, int number) : series_(series), number_(number) {
  if (number < 1 || number > songsIn(series)) {
    throw std::invalid_argument("no song " + std::to_string(number) + " in the " +
                                (series == Series::Main ? "main series" : "e-series"));
  }
}

std::optional<Song> Song::fromLabel(std::string_view label) {
  Series series = Series::Main;
  if (!label.empty() && label.back() == 'e') {
    series = Series::E;
    label.remove_suffix(1);
  }
  // Digits only: no sign, no leading zero.
  if (label.empty() || label.front() == '0') return std::nullopt;
  int number = 0;
  auto [ptr, ec] = std::from_chars(label.data(), label.data() + label.size(), number);
  if (ec != std::errc() || ptr != label.data() + label.size()) return std::nullopt;
  if (number < 1 || number > songsIn(series)) return std::nullopt;
  return Song(series, number);
}

std::vector<Song> Song::all() {
  std::vector<Song> out;
  for (Series s : {Series::Main, Series::E}) {
    for (int n = 1; n <= songsIn(s); ++n) out.emplace_back(s, n);
  }
  return out;
}

std::string Song::label() const {
  return std::to_string(number_) + (series_ == Series::E ? "e" : "");
}

Song Song::previous() const { return Song(series_, number_ == 1 ? songsIn(series_) : number_ - 1); }

Song Song::next() const { return Song(series_, number_ == songsIn(series_) ? 1 : number_ + 1); }

std::vector<std::string> Song::kinds() const {
  return {entryKind(), pictureKind(), playerKind(), backKind(), nextKind()};
}

std::string listButtonKind(Series series) {
  return series == Series::Main ? "object7" : "object7e";
}

}  // namespace pelvanis::screens
