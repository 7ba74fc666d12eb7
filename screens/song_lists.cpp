// The song lists and the list buttons.
#include "screens/song_lists.hpp"

#include "screens/clearing.hpp"
#include "screens/depths.hpp"
#include "screens/screen_buttons.hpp"
#include "screens/song_page.hpp"

namespace pelvanis::screens {

namespace {

std::vector<ListPlace> mainPlaces() {
  // Rows of entries N (x 2) and N+20; the right column's x differs in rows 1, 2 and 7.
  static constexpr double kRowY[20] = {3,   31,  59,  87,  115, 142, 170, 198, 225, 250,
                                       277, 307, 332, 359, 386, 414, 442, 468, 495, 525};
  std::vector<ListPlace> out;
  for (int n = 1; n <= 40; ++n) {
    const int row = (n - 1) % 20 + 1;
    double x = 2;
    if (n > 20) x = row <= 2 ? 228 : row == 7 ? 238 : 237;
    out.push_back({Song(Series::Main, n), x, kRowY[row - 1]});
  }
  return out;
}

std::vector<ListPlace> ePlaces() {
  auto e = [](int n, double x, double y) { return ListPlace{Song(Series::E, n), x, y}; };
  // The third row holds 7, 9, 8 from left to right.
  return {e(1, 41, 21),   e(2, 181, 21), e(3, 321, 21),  e(4, 41, 157),  e(5, 181, 157),
          e(6, 321, 157), e(7, 41, 291), e(8, 321, 291), e(9, 181, 291), e(10, 181, 425)};
}

}  // namespace

const std::vector<ListPlace>& listPlaces(Series series) {
  static const std::vector<ListPlace> main = mainPlaces();
  static const std::vector<ListPlace> e = ePlaces();
  return series == Series::Main ? main : e;
}

void openList(engine::Runtime& rt, Series series) {
  hapus_objek(rt);
  if (series == Series::Main) {
    rt.create("object34", 432, 0);
  } else {
    rt.create("object250", 382, 480);
    rt.create("object256", 48, 455);
  }
  for (const ListPlace& p : listPlaces(series)) rt.create(p.song.entryKind(), p.x, p.y);
}

void ListButton::onCreate() {
  hapus_endog(rt());
  placeDecorations(rt());
}

void ListButton::onStep() { holdWakeLock(rt()); }

void ListButton::onPress() { openList(rt(), series_); }

void ListEntry::onCreate() {
  if (song_.number() == 1) hapus_endog(rt());
}

void ListEntry::onPress() { openSongPage(rt(), song_); }

void registerSongListKinds(engine::KindRegistry& kinds) {
  kinds.add<ListButton>(listButtonKind(Series::Main), kButtonDepth, Series::Main);
  kinds.add<ListButton>(listButtonKind(Series::E), kButtonDepth, Series::E);
  for (const Song& song : Song::all()) kinds.add<ListEntry>(song.entryKind(), kButtonDepth, song);
}

}  // namespace pelvanis::screens
