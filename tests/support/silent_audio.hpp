// An audio system that plays nothing, for runtime tests and benchmarks that need no sound.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/audio.hpp"

namespace pelvanis::testing {

class SilentAudio final : public platform::Audio {
 public:
  platform::AudioHandle start(platform::AudioHandle, int, bool) override { return {}; }
  bool isPlaying(platform::AudioHandle) const override { return false; }
  bool isPaused(platform::AudioHandle) const override { return false; }
  void pause(platform::AudioHandle) override {}
  void resume(platform::AudioHandle) override {}
  void stop(platform::AudioHandle) override {}
  void setPosition(platform::AudioHandle, double) override {}
  double position(platform::AudioHandle) const override { return 0; }
  double length(platform::AudioHandle) const override { return 0; }
  void stopAll() override { ++stopAlls; }
  void mix(float* out, int frames) override {
    std::fill(out, out + platform::Audio::kChannels * frames, 0.0f);
    ++mixes;
  }
  std::vector<platform::VoiceInfo> voices() const override { return {}; }
  std::map<int, double> startOffsets() const override { return {}; }

  int stopAlls = 0;
  int mixes = 0;
};

}  // namespace pelvanis::testing
