// The song page and back/next navigation.
#include "screens/song_page.hpp"

#include "screens/clearing.hpp"
#include "screens/depths.hpp"

namespace pelvanis::screens {

PageRows script13(const engine::Runtime& rt) {
  if (rt.profile() == engine::DisplayProfile::Tall) return {507, 496};
  return {545, 533};
}

void openSongPage(engine::Runtime& rt, Song song) {
  hapus_objek(rt);
  const PageRows rows = script13(rt);
  rt.create(listButtonKind(song.series()), 217, rows.y1);
  rt.create(song.playerKind(), 369, rows.y2, kPlayerDepth);
  rt.create(song.backKind(), 120, rows.y1);
  rt.create(song.nextKind(), 310, rows.y1);
  rt.create(song.pictureKind(), 0, 0);
}

void PageButton::onPress() { openSongPage(rt(), forward_ ? song_.next() : song_.previous()); }

void registerSongPageKinds(engine::KindRegistry& kinds) {
  for (const Song& song : Song::all()) {
    kinds.add<PageButton>(song.backKind(), kButtonDepth, song, false);
    kinds.add<PageButton>(song.nextKind(), kButtonDepth, song, true);
    kinds.add<SongPicture>(song.pictureKind(), kPictureDepth, song);
  }
}

}  // namespace pelvanis::screens
