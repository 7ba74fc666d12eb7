// The audio interface: track sounds with start offsets, voices that play them, and the mix.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace pelvanis::platform {

// Either a whole sound (all its voices and its start offset) or one voice of it.
struct AudioHandle {
  enum class Type : std::uint8_t { None, Sound, Voice };
  Type type = Type::None;
  std::int64_t id = -1;

  static AudioHandle sound(int index) { return {Type::Sound, index}; }
  bool isSound() const { return type == Type::Sound; }
  bool isVoice() const { return type == Type::Voice; }
  friend bool operator==(const AudioHandle&, const AudioHandle&) = default;
};

struct VoiceInfo {
  int track = 0;
  double position = 0;  // Seconds.
  bool paused = false;
  bool repeat = false;
};

class Audio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  virtual ~Audio() = default;

  // Starts a new voice of `sound` at the sound's start offset.
  virtual AudioHandle start(AudioHandle sound, int priority, bool repeat) = 0;
  // A sound plays while any of its voices exists, paused or not.
  virtual bool isPlaying(AudioHandle h) const = 0;
  virtual bool isPaused(AudioHandle h) const = 0;
  virtual void pause(AudioHandle h) = 0;
  virtual void resume(AudioHandle h) = 0;
  virtual void stop(AudioHandle h) = 0;
  // On a voice: jump there. On a sound: the start offset of later starts. Seconds.
  virtual void setPosition(AudioHandle h, double seconds) = 0;
  virtual double position(AudioHandle h) const = 0;
  // Length of the sound in seconds; 0 when the track is missing or broken.
  virtual double length(AudioHandle h) const = 0;
  virtual void stopAll() = 0;

  // Mixes the next `frames` stereo sample frames into `out` (interleaved float) and advances.
  virtual void mix(float* out, int frames) = 0;

  // For the dump and tests: live voices in start order, and start offsets that are not 0.
  virtual std::vector<VoiceInfo> voices() const = 0;
  virtual std::map<int, double> startOffsets() const = 0;
};

}  // namespace pelvanis::platform
