// The song page, its back and next buttons, and its picture.
#pragma once

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"
#include "screens/song.hpp"

namespace pelvanis::screens {

// Rows of the page: y1 for the list, back and next buttons, y2 for the player.
struct PageRows {
  double y1;
  double y2;
};

// The rows of the current display profile.
PageRows script13(const engine::Runtime& rt);

// Clears the screen and builds the page of `song`: list button, player, back and next buttons,
// picture. The list button's creation stops all audio and places the decorations.
void openSongPage(engine::Runtime& rt, Song song);

// o_backN and o_nextN: a press opens the neighbouring song, round the ends of the series.
class PageButton : public engine::Element {
 public:
  PageButton(Song song, bool forward) : song_(song), forward_(forward) {}
  void onPress() override;

 private:
  Song song_;
  bool forward_;
};

// o_N: the song's picture; it has no handlers.
class SongPicture : public engine::Plain {
 public:
  explicit SongPicture(Song song) : song_(song) {}
  Song song() const { return song_; }

 private:
  Song song_;
};

void registerSongPageKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::screens
