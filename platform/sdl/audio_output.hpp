// The SDL audio output: an audio device whose callback pulls the mix.
#pragma once

#include <SDL.h>

#include "platform/audio.hpp"
#include "platform/log.hpp"

namespace pelvanis::platform::sdl {

// Opens SDL's default output at 44.1 kHz, stereo, 32-bit float, and feeds it from Audio::mix on
// SDL's audio thread. It brings up SDL's audio subsystem itself and shuts it down when closed.
// The Audio must outlive the open device.
class AudioOutput {
 public:
  static constexpr int kBufferFrames = 1024;

  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts playback. When no device opens it logs one line and returns false; the app then runs
  // silent.
  bool open(Audio& audio, Log& log);
  // Stops the callback and releases the device; safe to call when not open.
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  Audio* audio_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace pelvanis::platform::sdl
