// Tests of the SDL audio output: the real device path through SDL's disk driver, and no device.
#include "platform/sdl/audio_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio_system.hpp"
#include "platform/headless/headless.hpp"
#include "tests/audio/fixtures.hpp"

namespace pelvanis::platform::sdl {
namespace {

namespace fx = audio::fixtures;

// The audio system, counting the frames the device has pulled.
class CountingAudio : public audio::AudioSystem {
 public:
  using AudioSystem::AudioSystem;
  void mix(float* out, int frames) override {
    AudioSystem::mix(out, frames);
    mixed += frames;
  }
  std::atomic<std::int64_t> mixed{0};
};

void waitFor(const std::atomic<std::int64_t>& counter, std::int64_t frames) {
  for (int i = 0; i < 1000 && counter < frames; ++i) SDL_Delay(5);
}

struct Measure {
  double rms = 0;
  double hertz = 0;
  float peak = 0;
};

// RMS, frequency by rising zero crossings, and peak of one channel over frames [from, to).
Measure measure(const std::vector<float>& samples, int channel, std::size_t from, std::size_t to) {
  Measure m;
  double sum = 0;
  int crossings = 0;
  for (std::size_t i = from; i < to; ++i) {
    const float s = samples[i * 2 + channel];
    sum += double(s) * s;
    m.peak = std::max(m.peak, std::abs(s));
    if (i > from && samples[(i - 1) * 2 + channel] < 0 && s >= 0) ++crossings;
  }
  m.rms = std::sqrt(sum / double(to - from));
  m.hertz = crossings * double(Audio::kSampleRate) / double(to - from);
  return m;
}

TEST(AudioOutput, DiskDriverRecordsTheToneThenSilenceAfterAPause) {
  const std::string file =
      std::string(PELVANIS_TEST_BINARY_DIR) + "/audio-disk-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);

  headless::RecordingLog log;
  CountingAudio audio(fx::folder(), log);
  const AudioHandle voice = audio.start(AudioHandle::sound(fx::kTone), 0, true);
  std::int64_t pausedAt = 0;
  {
    AudioOutput output;
    ASSERT_TRUE(output.open(audio, log)) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(output.isOpen());
    waitFor(audio.mixed, 2 * Audio::kSampleRate);
    audio.pause(voice);
    pausedAt = audio.mixed;
    waitFor(audio.mixed, pausedAt + Audio::kSampleRate);
  }
  EXPECT_TRUE(log.lines().empty());

  std::vector<float> pcm;
  {
    std::ifstream raw(file, std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<std::size_t>(raw.tellg());
    pcm.resize(bytes / sizeof(float));
    raw.seekg(0);
    raw.read(reinterpret_cast<char*>(pcm.data()), std::streamsize(pcm.size() * sizeof(float)));
  }
  std::remove(file.c_str());
  const std::size_t frames = pcm.size() / 2;
  ASSERT_GE(pausedAt, 2 * Audio::kSampleRate);
  ASSERT_GE(frames, std::size_t(pausedAt + Audio::kSampleRate / 2));

  // Before the pause: the 440 Hz tone, left at amplitude 0.5 and right at 0.25.
  const Measure left = measure(pcm, 0, 2048, std::size_t(pausedAt) - 2048);
  const Measure right = measure(pcm, 1, 2048, std::size_t(pausedAt) - 2048);
  EXPECT_NEAR(left.rms, 0.5 / std::sqrt(2.0), 0.02);
  EXPECT_NEAR(right.rms, 0.25 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(left.hertz, 440, 5);
  EXPECT_NEAR(right.hertz, 440, 5);
  // From one buffer after the pause on, only silence (the buffer being mixed may still sound).
  const std::size_t quiet = std::size_t(pausedAt) + 4 * AudioOutput::kBufferFrames;
  EXPECT_EQ(measure(pcm, 0, quiet, frames).peak, 0.0f);
  EXPECT_EQ(measure(pcm, 1, quiet, frames).peak, 0.0f);
}

TEST(AudioOutput, WithoutADeviceItLogsOnceAndRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  headless::RecordingLog log;
  audio::AudioSystem audio(fx::folder(), log);
  AudioOutput output;
  EXPECT_FALSE(output.open(audio, log));
  EXPECT_FALSE(output.isOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("audio: no output device (", 0), 0u) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("); running silent"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace pelvanis::platform::sdl
