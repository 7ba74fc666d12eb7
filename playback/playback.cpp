// Registers the element kinds of the playback folder.
#include "playback/playback.hpp"

#include <memory>
#include <stdexcept>

#include "playback/player.hpp"

namespace pelvanis::playback {

namespace {
constexpr int kMainSeries = 40;
}  // namespace

std::string playerKind(int track) {
  if (track < 0 || track >= Player::kTracks) {
    throw std::out_of_range("no player for track " + std::to_string(track) +
                            ": tracks are 0 to 49");
  }
  const std::string base = "oPlayer_Minimalist";
  if (track < kMainSeries) return base + std::to_string(track + 1);
  return base + std::to_string(track - kMainSeries + 1) + "e";
}

void registerKinds(engine::KindRegistry& kinds) {
  for (int track = 0; track < Player::kTracks; ++track) {
    // No image of its own: the player draws its parts and reads the pointer itself.
    kinds.add(engine::KindInfo{playerKind(track), "", kPlayerDepth,
                               [track] { return std::make_unique<Player>(track); }});
  }
}

}  // namespace pelvanis::playback
