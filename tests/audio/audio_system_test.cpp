// Tests of the audio system: operations on voices and sounds, positions, the mix, broken tracks.
#include "audio/audio_system.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless.hpp"
#include "tests/audio/allocation_counter.hpp"
#include "tests/audio/fixtures.hpp"

namespace pelvanis::audio {
namespace {

using platform::AudioHandle;
namespace fx = fixtures;

constexpr int kRate = platform::Audio::kSampleRate;
constexpr int kPull = 1470;  // One frame of the app at 30 frames per second.

AudioHandle sound(int index) { return AudioHandle::sound(index); }
double frames(std::int64_t n) { return static_cast<double>(n) / kRate; }

class AudioSystemTest : public ::testing::Test {
 protected:
  // Mixes `count` frames in one call.
  std::vector<float> mix(int count) {
    std::vector<float> out(static_cast<std::size_t>(count) * 2, 99.0f);
    audio_.mix(out.data(), count);
    return out;
  }
  // Mixes `pulls` app frames, keeping nothing.
  void run(int pulls) {
    for (int i = 0; i < pulls; ++i) mix(kPull);
  }

  platform::headless::RecordingLog log_;
  AudioSystem audio_{fx::folder(), log_};
};

// Checks out[outFrom + i] == ref[refFrom + i] for `count` stereo frames, naming the first miss.
void expectFrames(const std::vector<float>& out, std::size_t outFrom, const std::vector<float>& ref,
                  std::size_t refFrom, std::size_t count) {
  ASSERT_LE((outFrom + count) * 2, out.size());
  ASSERT_LE((refFrom + count) * 2, ref.size());
  for (std::size_t i = 0; i < count * 2; ++i) {
    const float got = out[outFrom * 2 + i];
    const float want = ref[refFrom * 2 + i];
    if (std::abs(got - want) > 1e-6f) {
      FAIL() << "frame " << outFrom + i / 2 << " channel " << i % 2 << ": got " << got << ", want "
             << want << " (reference frame " << refFrom + i / 2 << ")";
    }
  }
}

void expectSilence(const std::vector<float>& out, std::size_t from, std::size_t to) {
  for (std::size_t i = from * 2; i < to * 2; ++i) {
    ASSERT_EQ(out[i], 0.0f) << "frame " << i / 2;
  }
}

TEST_F(AudioSystemTest, LengthsComeFromTheTracksAndVoiceHandles) {
  EXPECT_DOUBLE_EQ(audio_.length(sound(fx::kTone)), 1.0);
  EXPECT_DOUBLE_EQ(audio_.length(sound(fx::kLong)), 3.0);
  EXPECT_DOUBLE_EQ(audio_.length(sound(fx::kMono)), 1.0);
  const AudioHandle voice = audio_.start(sound(fx::kLong), 0, false);
  EXPECT_DOUBLE_EQ(audio_.length(voice), 3.0);
  audio_.stop(voice);
  EXPECT_EQ(audio_.length(voice), 0.0);
  EXPECT_TRUE(log_.lines().empty());
}

struct State {
  bool playing;
  bool paused;
};
struct OperationCase {
  const char* name;
  // Acts on voices a and b of sound 1 and voice c of sound 0.
  std::function<void(AudioSystem&, AudioHandle a, AudioHandle b, AudioHandle c)> act;
  State a, b, c, sound1;
};

TEST_F(AudioSystemTest, OperationsOnVoicesAndSounds) {
  constexpr State kPlays{true, false}, kPaused{true, true}, kGone{false, false};
  const AudioHandle s1 = sound(fx::kLong), s0 = sound(fx::kTone);
  const std::vector<OperationCase> cases = {
      {"nothing", [](auto&, auto, auto, auto) {}, kPlays, kPlays, kPlays, kPlays},
      {"pause voice a", [](auto& au, auto a, auto, auto) { au.pause(a); }, kPaused, kPlays, kPlays,
       kPaused},
      {"pause sound 1", [&](auto& au, auto, auto, auto) { au.pause(s1); }, kPaused, kPaused, kPlays,
       kPaused},
      {"pause sound 1, resume voice b",
       [&](auto& au, auto, auto b, auto) {
         au.pause(s1);
         au.resume(b);
       },
       kPaused, kPlays, kPlays, kPaused},
      {"pause voices a and b, resume sound 1",
       [&](auto& au, auto a, auto b, auto) {
         au.pause(a);
         au.pause(b);
         au.resume(s1);
       },
       kPlays, kPlays, kPlays, kPlays},
      {"stop voice a", [](auto& au, auto a, auto, auto) { au.stop(a); }, kGone, kPlays, kPlays,
       kPlays},
      {"pause then stop voice a: the sound is no longer paused",
       [](auto& au, auto a, auto, auto) {
         au.pause(a);
         au.stop(a);
       },
       kGone, kPlays, kPlays, kPlays},
      {"stop voice a, then pause and resume it: nothing",
       [](auto& au, auto a, auto, auto) {
         au.stop(a);
         au.pause(a);
         au.resume(a);
       },
       kGone, kPlays, kPlays, kPlays},
      {"stop sound 1", [&](auto& au, auto, auto, auto) { au.stop(s1); }, kGone, kGone, kPlays,
       kGone},
      {"pause sound 0", [&](auto& au, auto, auto, auto) { au.pause(s0); }, kPlays, kPlays, kPaused,
       kPlays},
      {"stop all", [](auto& au, auto, auto, auto) { au.stopAll(); }, kGone, kGone, kGone, kGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSystem audio(fx::folder(), log_);
    const AudioHandle a = audio.start(s1, 0, true);
    const AudioHandle b = audio.start(s1, 0, true);
    const AudioHandle v = audio.start(s0, 0, true);
    ASSERT_TRUE(a.isVoice() && b.isVoice() && v.isVoice());
    EXPECT_NE(a, b);
    c.act(audio, a, b, v);
    // The states hold before and after the mixer has seen the change.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "before mixing" : "after mixing");
      const std::pair<AudioHandle, State> expected[] = {{a, c.a}, {b, c.b}, {v, c.c}};
      std::vector<platform::VoiceInfo> listed;
      for (const auto& [handle, state] : expected) {
        EXPECT_EQ(audio.isPlaying(handle), state.playing);
        EXPECT_EQ(audio.isPaused(handle), state.paused);
        if (state.playing) {
          listed.push_back({handle == v ? fx::kTone : fx::kLong, 0, state.paused, true});
        }
      }
      EXPECT_EQ(audio.isPlaying(s1), c.sound1.playing);
      EXPECT_EQ(audio.isPaused(s1), c.sound1.paused);
      const auto voices = audio.voices();
      ASSERT_EQ(voices.size(), listed.size());
      for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(voices[i].track, listed[i].track) << i;
        EXPECT_EQ(voices[i].paused, listed[i].paused) << i;
        EXPECT_TRUE(voices[i].repeat) << i;
      }
      std::vector<float> out(kPull * 2);
      audio.mix(out.data(), kPull);
    }
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AudioSystemTest, UnknownHandlesAndOutOfRangeSoundsDoNothing) {
  const AudioHandle live = audio_.start(sound(fx::kLong), 0, true);
  run(1);
  const AudioHandle stopped = audio_.start(sound(fx::kTone), 0, true);
  audio_.stop(stopped);
  const AudioHandle handles[] = {AudioHandle{},
                                 sound(-1),
                                 sound(AudioSystem::kSoundCount),
                                 {AudioHandle::Type::Voice, 123456},
                                 {AudioHandle::Type::Voice, -1},
                                 stopped};
  for (const AudioHandle& h : handles) {
    SCOPED_TRACE(testing::Message() << "handle type " << int(h.type) << " id " << h.id);
    const AudioHandle started = audio_.start(h, 0, true);
    EXPECT_FALSE(audio_.isPlaying(started));
    audio_.pause(h);
    audio_.resume(h);
    audio_.setPosition(h, 0.5);
    audio_.stop(h);
    EXPECT_FALSE(audio_.isPlaying(h));
    EXPECT_FALSE(audio_.isPaused(h));
    EXPECT_EQ(audio_.position(h), 0.0);
    EXPECT_EQ(audio_.length(h), 0.0);
  }
  // The live voice was left alone.
  EXPECT_TRUE(audio_.isPlaying(live));
  EXPECT_FALSE(audio_.isPaused(live));
  EXPECT_EQ(audio_.position(live), frames(kPull));
  EXPECT_EQ(audio_.voices().size(), 1u);
  EXPECT_TRUE(audio_.startOffsets().empty());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(AudioSystemTest, StartOffsetsApplyToLaterStartsOnly) {
  const AudioHandle s = sound(fx::kLong);
  const AudioHandle early = audio_.start(s, 0, true);
  audio_.setPosition(s, 1.5);
  EXPECT_EQ(audio_.position(s), 1.5);
  EXPECT_EQ(audio_.position(early), 0.0);
  EXPECT_EQ(audio_.startOffsets(), (std::map<int, double>{{fx::kLong, 1.5}}));

  const AudioHandle late = audio_.start(s, 0, true);
  EXPECT_EQ(audio_.position(late), 1.5);
  const auto out = mix(kPull);
  EXPECT_EQ(audio_.position(early), frames(kPull));
  EXPECT_EQ(audio_.position(late), 1.5 + frames(kPull));
  // The late voice really starts there: the mix is both voices' samples added.
  auto ref = fx::decodeTrack(fx::kLong);
  std::vector<float> sum(kPull * 2);
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = ref[i] + ref[66150 * 2 + i];
  expectFrames(out, 0, sum, 0, kPull);

  // Moving a voice leaves the offset alone; stopping everything keeps it too.
  audio_.setPosition(late, 0.25);
  audio_.stopAll();
  EXPECT_EQ(audio_.position(s), 1.5);
  EXPECT_EQ(audio_.position(audio_.start(s, 0, false)), 1.5);

  // An offset past the end is kept as set, and a start clamps it to the end.
  audio_.stopAll();
  audio_.setPosition(sound(fx::kTone), 5.0);
  EXPECT_EQ(audio_.position(sound(fx::kTone)), 5.0);
  const AudioHandle atEnd = audio_.start(sound(fx::kTone), 0, false);
  EXPECT_EQ(audio_.position(atEnd), 1.0);
  expectSilence(mix(kPull), 0, kPull);
  EXPECT_FALSE(audio_.isPlaying(atEnd));

  audio_.setPosition(s, 0);
  audio_.setPosition(sound(fx::kTone), -2.0);
  EXPECT_EQ(audio_.position(sound(fx::kTone)), 0.0);
  EXPECT_TRUE(audio_.startOffsets().empty());
}

TEST_F(AudioSystemTest, SecondsRoundToTheNearestFrameAndClamp) {
  struct Case {
    double seconds;
    std::int64_t frame;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {1000.4 / kRate, 1000}, {1000.6 / kRate, 1001}, {0.5, 22050},   {-0.5, 0},    {nan, 0},
      {2.9999999, 132300},    {3.0, 132300},          {99.0, 132300}, {inf, 132300}};
  const AudioHandle voice = audio_.start(sound(fx::kLong), 0, true);
  audio_.pause(voice);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s");
    audio_.setPosition(voice, c.seconds);
    EXPECT_EQ(audio_.position(voice), frames(c.frame));
    audio_.setPosition(sound(fx::kLong), c.seconds);
    // A start offset is not clamped to the length until a start.
    if (!(c.seconds >= 3.0)) {
      EXPECT_EQ(audio_.position(sound(fx::kLong)), frames(c.frame));
    }
  }
}

TEST_F(AudioSystemTest, RepeatWrapsToZeroSampleExact) {
  const auto ref = fx::decodeTrack(fx::kTone);
  ASSERT_EQ(ref.size(), 44100u * 2);
  const AudioHandle voice = audio_.start(sound(fx::kTone), 0, true);
  audio_.setPosition(voice, frames(44000));
  const auto out = mix(kPull);
  expectFrames(out, 0, ref, 44000, 100);
  expectFrames(out, 100, ref, 0, kPull - 100);
  EXPECT_EQ(audio_.position(voice), frames(kPull - 100));

  // From the start, the position after any number of frames is that number modulo the length,
  // however the pulls fall across the ends.
  audio_.setPosition(voice, 0);
  std::int64_t mixed = 0;
  for (const int count : {kPull, 44100, 1, 44099, 3 * 44100 + 17, 512}) {
    mix(count);
    mixed += count;
    EXPECT_EQ(audio_.position(voice), frames(mixed % 44100)) << "after " << mixed << " frames";
  }
  EXPECT_TRUE(audio_.isPlaying(voice));

  // A seek to the very end wraps at once.
  audio_.setPosition(voice, 1.0);
  EXPECT_EQ(audio_.position(voice), 1.0);
  expectFrames(mix(10), 0, ref, 0, 10);
  EXPECT_EQ(audio_.position(voice), frames(10));
}

TEST_F(AudioSystemTest, WithoutRepeatAVoiceEndsAtItsEnd) {
  const auto ref = fx::decodeTrack(fx::kTone);
  const AudioHandle voice = audio_.start(sound(fx::kTone), 0, false);
  audio_.setPosition(voice, frames(44000));
  const auto out = mix(kPull);
  expectFrames(out, 0, ref, 44000, 100);
  expectSilence(out, 100, kPull);
  EXPECT_FALSE(audio_.isPlaying(voice));
  EXPECT_FALSE(audio_.isPlaying(sound(fx::kTone)));
  EXPECT_EQ(audio_.position(voice), 0.0);
  EXPECT_TRUE(audio_.voices().empty());

  // A seek past the end ends it at the next mix, silently.
  const AudioHandle again = audio_.start(sound(fx::kTone), 0, false);
  audio_.setPosition(again, 7.0);
  EXPECT_EQ(audio_.position(again), 1.0);
  expectSilence(mix(kPull), 0, kPull);
  EXPECT_FALSE(audio_.isPlaying(again));
}

TEST_F(AudioSystemTest, PauseKeepsItsPlaceSampleExact) {
  const auto ref = fx::decodeTrack(fx::kLong);
  const AudioHandle voice = audio_.start(sound(fx::kLong), 0, true);
  mix(1000);
  audio_.pause(voice);
  for (int i = 0; i < 5; ++i) expectSilence(mix(kPull), 0, kPull);
  EXPECT_EQ(audio_.position(voice), frames(1000));
  audio_.resume(voice);
  expectFrames(mix(kPull), 0, ref, 1000, kPull);
  EXPECT_EQ(audio_.position(voice), frames(1000 + kPull));

  // A seek while paused lands where asked and plays from there once resumed.
  audio_.pause(voice);
  audio_.setPosition(voice, 2.0);
  expectSilence(mix(kPull), 0, kPull);
  EXPECT_EQ(audio_.position(voice), 2.0);
  EXPECT_EQ(audio_.voices().at(0).position, 2.0);
  audio_.resume(voice);
  expectFrames(mix(100), 0, ref, 88200, 100);
  EXPECT_EQ(audio_.position(voice), 2.0 + frames(100));
}

TEST_F(AudioSystemTest, StopAllEndsEveryVoice) {
  audio_.setPosition(sound(fx::kMono), 0.25);
  for (const int track : {fx::kTone, fx::kLong, fx::kMono, fx::kLong}) {
    audio_.start(sound(track), 0, true);
  }
  run(2);
  ASSERT_EQ(audio_.voices().size(), 4u);
  audio_.stopAll();
  EXPECT_TRUE(audio_.voices().empty());
  for (const int track : {fx::kTone, fx::kLong, fx::kMono}) {
    EXPECT_FALSE(audio_.isPlaying(sound(track)));
  }
  expectSilence(mix(kPull), 0, kPull);
  EXPECT_EQ(audio_.startOffsets(), (std::map<int, double>{{fx::kMono, 0.25}}));
}

TEST(AudioSystem, BrokenTracksHaveLengthZeroPlaySilenceAndLogOnce) {
  struct Case {
    int track;
    std::string line;
  };
  const std::string dir = fx::folder().string();
  const Case cases[] = {
      {fx::kCorrupt, "audio: cannot decode " + dir + "/track03.ogg: not an Ogg Vorbis file"},
      {fx::kWrongRate,
       "audio: cannot decode " + dir + "/track04.ogg: sample rate 48000 Hz, only 44100 Hz plays"},
      {fx::kMissing, "audio: cannot read " + dir + "/track05.ogg: No such file or directory"},
  };
  for (const Case& c : cases) {
    for (const bool lengthFirst : {true, false}) {
      SCOPED_TRACE(c.line + (lengthFirst ? " (length first)" : " (start first)"));
      platform::headless::RecordingLog log;
      AudioSystem audio(fx::folder(), log);
      if (lengthFirst) {
        EXPECT_EQ(audio.length(sound(c.track)), 0.0);
      }
      // With repeat the voice stays, silent, at 0; without it, it ends at the first mix.
      const AudioHandle looping = audio.start(sound(c.track), 0, true);
      const AudioHandle once = audio.start(sound(c.track), 0, false);
      EXPECT_TRUE(audio.isPlaying(looping));
      EXPECT_TRUE(audio.isPlaying(once));
      EXPECT_EQ(audio.length(sound(c.track)), 0.0);
      EXPECT_EQ(audio.length(looping), 0.0);
      std::vector<float> out(kPull * 2, 99.0f);
      for (int i = 0; i < 3; ++i) {
        audio.mix(out.data(), kPull);
        expectSilence(out, 0, kPull);
      }
      EXPECT_TRUE(audio.isPlaying(looping));
      EXPECT_EQ(audio.position(looping), 0.0);
      EXPECT_FALSE(audio.isPlaying(once));
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0], c.line);
    }
  }
}

TEST_F(AudioSystemTest, OneVoicePassesAtUnityGainAndMonoFillsBothChannels) {
  const auto tone = fx::decodeTrack(fx::kTone);
  const auto mono = fx::decodeTrack(fx::kMono);
  const AudioHandle voice = audio_.start(sound(fx::kTone), 0, false);
  expectFrames(mix(4410), 0, tone, 0, 4410);
  audio_.stop(voice);

  audio_.start(sound(fx::kMono), 0, false);
  const auto out = mix(4410);
  expectFrames(out, 0, mono, 0, 4410);
  for (std::size_t i = 0; i < 4410; ++i) ASSERT_EQ(out[2 * i], out[2 * i + 1]) << i;
}

TEST_F(AudioSystemTest, VoicesAddUpAndTheSumIsClipped) {
  const auto tone = fx::decodeTrack(fx::kTone);
  const auto other = fx::decodeTrack(fx::kLong);
  const auto loud = fx::decodeTrack(fx::kLoud);
  // Two quiet voices (peaks near 0.9 together) add up unclipped.
  audio_.start(sound(fx::kTone), 0, false);
  audio_.start(sound(fx::kLong), 0, false);
  auto out = mix(4410);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], tone[i] + other[i]) << i;
  audio_.stopAll();

  // Two loud ones go past full scale and are clipped to it.
  audio_.start(sound(fx::kLoud), 0, false);
  audio_.start(sound(fx::kLoud), 0, false);
  out = mix(4410);
  int clipped = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float sum = loud[i] + loud[i];
    ASSERT_EQ(out[i], std::clamp(sum, -1.0f, 1.0f)) << i;
    if (std::abs(sum) > 1.0f) ++clipped;
  }
  EXPECT_GT(clipped, 1000);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), -1.0f);
}

TEST_F(AudioSystemTest, VoiceLimitGoesByPriority) {
  std::vector<AudioHandle> voices;
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) {
    voices.push_back(audio_.start(sound(fx::kTone), i == 0 ? 2 : 1, true));
  }
  ASSERT_EQ(audio_.voices().size(), std::size_t(AudioSystem::kMaxVoices));
  // A lower priority than every live voice starts nothing.
  const AudioHandle refused = audio_.start(sound(fx::kLong), 0, true);
  EXPECT_FALSE(audio_.isPlaying(refused));
  EXPECT_FALSE(audio_.isPlaying(sound(fx::kLong)));
  // An equal one replaces the oldest voice of the lowest priority.
  const AudioHandle taken = audio_.start(sound(fx::kLong), 1, true);
  EXPECT_TRUE(audio_.isPlaying(taken));
  EXPECT_TRUE(audio_.isPlaying(voices[0]));
  EXPECT_FALSE(audio_.isPlaying(voices[1]));
  EXPECT_TRUE(audio_.isPlaying(voices[2]));
  EXPECT_EQ(audio_.voices().size(), std::size_t(AudioSystem::kMaxVoices));
  run(2);
  EXPECT_EQ(audio_.position(taken), frames(2 * kPull));
}

TEST_F(AudioSystemTest, SharesTrackBytesWhileVoicesLiveAndRereadsThemAfter) {
  // A private folder whose track 0 is swapped for another recording of the same length.
  const auto dir =
      std::filesystem::path(PELVANIS_TEST_BINARY_DIR) / ("audio-swap-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto track = dir / "track00.ogg";
  auto install = [&](int from) {
    std::filesystem::copy_file(fx::trackFile(from), dir / "next.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(dir / "next.ogg", track);
  };
  const auto tone = fx::decodeTrack(fx::kTone);
  const auto loud = fx::decodeTrack(fx::kLoud);

  install(fx::kTone);
  AudioSystem audio(dir, log_);
  auto firstFrames = [&] {
    std::vector<float> out(100 * 2);
    audio.mix(out.data(), 100);
    return out;
  };
  // A length query reads the file and keeps nothing of it.
  EXPECT_EQ(audio.length(sound(0)), 1.0);
  install(fx::kLoud);
  const AudioHandle first = audio.start(sound(0), 0, true);
  // While that voice lives, a new one decodes the bytes already read.
  install(fx::kTone);
  const AudioHandle second = audio.start(sound(0), 0, true);
  audio.stop(first);
  audio.setPosition(second, 0);
  expectFrames(firstFrames(), 0, loud, 0, 100);
  // Once no voice uses them the bytes are gone, and the next start reads the file again.
  audio.stop(second);
  audio.start(sound(0), 0, true);
  expectFrames(firstFrames(), 0, tone, 0, 100);
  std::filesystem::remove_all(dir);
}

TEST_F(AudioSystemTest, MixDoesNotAllocateInTheSteadyState) {
  const AudioHandle a = audio_.start(sound(fx::kTone), 0, true);
  audio_.start(sound(fx::kLong), 0, true);
  audio_.start(sound(fx::kMono), 0, false);
  run(3);
  std::vector<float> out(kPull * 2);
  long total = 0;
  for (int i = 0; i < 200; ++i) {
    // Main-thread changes between pulls; only the mix is counted.
    if (i % 7 == 0) audio_.setPosition(a, 0.9);
    if (i % 11 == 0) audio_.pause(a);
    if (i % 11 == 5) audio_.resume(a);
    fx::countAllocations(true);
    audio_.mix(out.data(), kPull);
    fx::countAllocations(false);
    total += fx::allocationsCounted();
  }
  EXPECT_EQ(total, 0);
}

TEST(AudioSystem, MixOnAnotherThreadWhileTheMainThreadOperates) {
  platform::headless::RecordingLog log;
  AudioSystem audio(fx::folder(), log);
  std::atomic<bool> done{false};
  std::atomic<long> mixes{0};
  std::atomic<bool> outOfRange{false};
  std::thread mixer([&] {
    std::vector<float> out(512 * 2);
    while (!done) {
      audio.mix(out.data(), 512);
      for (const float s : out) {
        if (!(s >= -1.0f && s <= 1.0f)) outOfRange = true;
      }
      ++mixes;
    }
  });
  std::mt19937 random(7);
  std::vector<AudioHandle> handles;
  const int playable[] = {fx::kTone, fx::kLong, fx::kMono, fx::kLoud, fx::kCorrupt};
  for (int step = 0; step < 3000; ++step) {
    const int pick = static_cast<int>(random() % 100);
    const AudioHandle target = handles.empty() || random() % 4 == 0
                                   ? sound(playable[random() % 5])
                                   : handles[random() % handles.size()];
    if (pick < 20) {
      handles.push_back(audio.start(sound(playable[random() % 5]), 0, random() % 2 == 0));
    } else if (pick < 35) {
      audio.stop(target);
    } else if (pick < 50) {
      audio.pause(target);
    } else if (pick < 65) {
      audio.resume(target);
    } else if (pick < 80) {
      audio.setPosition(target, (random() % 4000) / 1000.0);
    } else if (pick < 82) {
      audio.stopAll();
    } else {
      audio.isPlaying(target);
      audio.isPaused(target);
      audio.position(target);
      audio.length(target);
      audio.voices();
    }
    if (step % 100 == 0) std::this_thread::yield();
  }
  // Let the mixer see the last changes, then check it stops everything it was told to.
  audio.stopAll();
  const long seen = mixes;
  while (mixes < seen + 2) std::this_thread::yield();
  done = true;
  mixer.join();
  EXPECT_FALSE(outOfRange);
  EXPECT_TRUE(audio.voices().empty());
  std::vector<float> out(512 * 2, 1.0f);
  audio.mix(out.data(), 512);
  expectSilence(out, 0, 512);
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace pelvanis::audio
