// The song player: one track's transport, seek bar, play and repeat buttons, and time texts.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/element.hpp"
#include "platform/audio.hpp"

namespace pelvanis::playback {

// Minutes and seconds of `seconds`, each cut (never rounded) and at least two digits: 75.6 gives
// "01:15", 6000 gives "100:00". A time that is negative or not finite counts as 0.
std::string timeText(double seconds);

// One player kind, created with its track; every one of the fifty player names makes one of these.
class Player : public engine::Element {
 public:
  static constexpr int kTracks = 50;

  explicit Player(int track) : track_(track) {}

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onRemove() override;

  const char* dumpGroup() const override { return "players"; }
  nlohmann::json dumpFields() const override;

  // Rows of the play and repeat buttons, from the display profile at creation.
  double playRow() const { return playRow_; }
  double loopRow() const { return loopRow_; }

  // The fields under their own names; flags are the numbers 0 and 1.
  int current = 0;
  std::array<platform::AudioHandle, kTracks> sound{};
  platform::AudioHandle snd;
  double length = 0;
  double position = 0;
  double play = 1;
  double loop = 0;
  double a0 = 1;
  double btn = 0;
  double x_bar = 0;
  double y_bar = 0;
  double size_bar_x = 180;
  double size_bar_y = 0.25;
  double p = 0;
  double mouse_xprevious = 0;
  double mouse_yprevious = 0;
  double mouse_hspeed = 0;
  double img_play = 0;
  double img_loop = 0;

 private:
  // Fills the track table: entry i is sound i.
  void sounds_config();
  // Takes the two button rows from the display profile.
  void script14();
  // Horizontal movement of the pointer since the previous frame, and the pointer's new place.
  void mouse_mov();

  platform::AudioHandle trackSound() const { return sound[static_cast<std::size_t>(current)]; }
  // Starts the track's sound with priority 0 and repeat on, and keeps the new voice.
  void startTrack();
  // Sets the track's sound's start offset to 0.
  void resetTrack();
  void seek(double target);
  // Makes the next reading of the position unfit to tell that the voice came round to its start.
  void forgetReading();

  int track_;
  double playRow_ = 0;
  double loopRow_ = 0;
  // Origin offsets of the play and repeat images, which set their hit areas.
  double playXo_ = 0, playYo_ = 0;
  double loopXo_ = 0, loopYo_ = 0;
  bool stepped_ = false;

  // The voice whose position was read last, and that reading, while nothing has moved the voice
  // since. A later reading below it means the voice came round to its start.
  platform::AudioHandle readVoice_;
  double readPosition_ = 0;
  bool cameRound_ = false;
};

}  // namespace pelvanis::playback
