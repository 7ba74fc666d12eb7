// The SDL audio output: opens the device and hands each buffer SDL asks for to the mixer.
#include "platform/sdl/audio_output.hpp"

#include <string>

namespace pelvanis::platform::sdl {

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(Audio& audio, Log& log) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.line(std::string("audio: no output device (") + SDL_GetError() + "); running silent");
    return false;
  }
  subsystem_ = true;
  audio_ = &audio;

  SDL_AudioSpec want{};
  want.freq = Audio::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Audio::kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::fill;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware takes, so the mix stays as it is.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    log.line(std::string("audio: no output device (") + SDL_GetError() + "); running silent");
    close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::close() {
  if (device_ != 0) {
    // Returns once the callback has finished for good.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  audio_ = nullptr;
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<AudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * Audio::kChannels);
  output.audio_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace pelvanis::platform::sdl
