// The two song lists, their entries, and the list buttons object7 and object7e.
#pragma once

#include <vector>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"
#include "screens/song.hpp"

namespace pelvanis::screens {

struct ListPlace {
  Song song;
  double x;
  double y;
};

// The entries of a list in creation order, at their places.
const std::vector<ListPlace>& listPlaces(Series series);

// Clears the screen and builds the list of `series` with its screen buttons.
void openList(engine::Runtime& rt, Series series);

// object7 and object7e: creation stops all audio and places the decorations, every frame they
// hold the wake lock, a press opens their series' list.
class ListButton : public engine::Element {
 public:
  explicit ListButton(Series series) : series_(series) {}
  void onCreate() override;
  void onStep() override;
  void onPress() override;

 private:
  Series series_;
};

// jN and jNe: a press opens the song's page. The first entry of each list clears the decorations.
class ListEntry : public engine::Element {
 public:
  explicit ListEntry(Song song) : song_(song) {}
  void onCreate() override;
  void onPress() override;

 private:
  Song song_;
};

void registerSongListKinds(engine::KindRegistry& kinds);

}  // namespace pelvanis::screens
