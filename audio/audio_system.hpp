// The audio system: fifty track sounds with start offsets, their voices, and the stereo mixer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.hpp"
#include "platform/log.hpp"

namespace pelvanis::audio {

class TrackDecoder;
using TrackBytes = std::vector<unsigned char>;

// Sound i plays `folder/trackNN.ogg` (NN = i, two digits). Every operation except mix() belongs to
// one thread, the main thread; mix() may run on another (the audio device's).
//
// - A track's compressed bytes are read on the main thread when its sound is first needed (length
//   or start) and kept only while a voice of it lives; only its length and format stay cached.
//   Voices decode their track block by block inside mix().
// - Positions are counted in sample frames (seconds are rounded to the nearest frame), so they are
//   exact after seeks, pauses and mixing.
// - A track that is missing or cannot be played has length 0; one log line names it. Its voices
//   are silent: without repeat a voice of it ends at the next mix, with repeat it stays at 0.
// - isPaused() of a sound is true while any of its voices is paused.
// - setPosition() on a sound stores the start offset as given (negative: 0); a start clamps it to
//   the track's length. On a voice the target is clamped to [0, length]; a voice set to its very
//   end wraps to 0 (repeat) or ends at the next mix.
// - At most kMaxVoices voices live at once. A start beyond that stops the live voice of lowest
//   priority (the oldest among equals) when its priority is not higher than the new one's;
//   otherwise nothing starts and the returned handle names no voice.
// - Operations change the voices at once for every query; mix() picks them up at its next call,
//   so they are heard within one buffer.
class AudioSystem : public platform::Audio {
 public:
  static constexpr int kSoundCount = 50;
  static constexpr int kMaxVoices = 32;

  AudioSystem(std::filesystem::path folder, platform::Log& log);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  platform::AudioHandle start(platform::AudioHandle sound, int priority, bool repeat) override;
  bool isPlaying(platform::AudioHandle h) const override;
  bool isPaused(platform::AudioHandle h) const override;
  void pause(platform::AudioHandle h) override;
  void resume(platform::AudioHandle h) override;
  void stop(platform::AudioHandle h) override;
  void setPosition(platform::AudioHandle h, double seconds) override;
  double position(platform::AudioHandle h) const override;
  double length(platform::AudioHandle h) const override;
  void stopAll() override;

  void mix(float* out, int frames) override;

  std::vector<platform::VoiceInfo> voices() const override;
  std::map<int, double> startOffsets() const override;

 private:
  struct Voice;

  // What the main thread knows about one track.
  struct Track {
    bool probed = false;    // Length and format are known.
    bool playable = false;  // It decodes; otherwise it has length 0 and plays silence.
    bool decodeErrorLogged = false;
    std::int64_t frames = 0;
    std::int64_t offsetFrames = 0;  // Start offset of later starts.
    // The compressed bytes, alive while a voice uses them.
    std::weak_ptr<const TrackBytes> bytes;
  };

  // The file that sound `index` plays.
  std::filesystem::path trackPath(int index) const;
  // Returns the track of a sound handle, or null.
  Track* trackOf(platform::AudioHandle sound) const;
  // Makes sure the track's length and format are known. Opens `decoder` over the bytes when one is
  // given (reading them if no voice holds them), so a start needs no second open.
  void probe(int index, TrackDecoder* decoder) const;
  // Frees voices that have ended or were stopped once the mixer no longer holds them, and logs
  // decoding errors the mixer met. Main thread, takes the lock itself.
  void reap() const;
  // Calls `fn` on every live voice that `h` names. Caller holds the lock.
  template <typename Fn>
  void forEachLive(platform::AudioHandle h, Fn&& fn) const;
  // Marks a voice stopped and, when the mixer is not using it, takes it out of the mix lists.
  // Caller holds the lock.
  void stopLocked(Voice& voice);
  // Takes stopped and ended voices out of a mix list. Caller holds the lock.
  static void dropDead(std::vector<Voice*>& list);
  // Decodes one voice into `out` (adding), advancing it by `frames` frames. Mix thread, no lock.
  static void render(Voice& voice, float* out, int frames);

  std::filesystem::path folder_;
  platform::Log& log_;
  // Main thread only.
  mutable std::vector<Track> tracks_;
  mutable std::vector<std::unique_ptr<Voice>> voices_;  // In start order, dead ones until reaped.
  std::int64_t nextVoiceId_ = 1;

  mutable std::mutex mutex_;
  // Guarded by mutex_. The mixer walks `active_`; while it mixes without the lock (`mixing_`), new
  // voices wait in `pending_`. Both have room for kMaxVoices, so the mixer never allocates.
  std::vector<Voice*> active_;
  std::vector<Voice*> pending_;
  bool mixing_ = false;
};

}  // namespace pelvanis::audio
