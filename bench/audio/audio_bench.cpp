// Audio benchmarks: playback cost against plain decoding, and memory over all fifty tracks.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_system.hpp"
#include "tests/support/ogg_writer.hpp"

namespace {

using pelvanis::audio::AudioSystem;
using pelvanis::platform::AudioHandle;

constexpr int kRate = pelvanis::platform::Audio::kSampleRate;
constexpr int kPull = 1470;      // One frame at 30 frames per second.
constexpr int kPulls = 60 * 30;  // 60 s of playing.
constexpr std::int64_t kFrames = 60LL * kRate;

class StderrLog final : public pelvanis::platform::Log {
 public:
  void line(const std::string& text) override { std::cerr << text << '\n'; }
};

std::filesystem::path trackName(const std::filesystem::path& dir, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "track%02d.ogg", i);
  return dir / name;
}

bool allTracksIn(const std::filesystem::path& dir) {
  for (int i = 0; i < AudioSystem::kSoundCount; ++i) {
    if (!std::filesystem::exists(trackName(dir, i))) return false;
  }
  return true;
}

// A 65 s tune: a plucked pentatonic melody over a bass line, hand claps on the off-beats.
void writeTune(const std::filesystem::path& path, int seed) {
  constexpr double kSeconds = 65;
  constexpr double kBeat = 0.25;
  std::mt19937 random(static_cast<unsigned>(seed) + 1);
  const double root = 196.0 * std::pow(2.0, (seed % 7) / 12.0);
  const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  std::vector<double> melody, bass;
  for (int beat = 0; beat * kBeat < kSeconds + 1; ++beat) {
    melody.push_back(root * 2 * std::pow(2.0, scale[random() % 8] / 12.0));
    bass.push_back(root / 2 * std::pow(2.0, scale[(beat / 4) % 4 * 2 % 8] / 12.0));
  }
  std::vector<float> noise(kRate / 10);
  for (float& n : noise) n = std::uniform_real_distribution<float>(-1, 1)(random);
  const auto source = [&](std::int64_t first, int count, float** channels) {
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(first + i) / kRate;
      const auto beat = static_cast<std::size_t>(t / kBeat);
      const double inBeat = t - static_cast<double>(beat) * kBeat;
      const double pluck = std::exp(-inBeat * 9);
      double m = 0;
      for (int h = 1; h <= 4; ++h) m += std::sin(2 * std::numbers::pi * melody[beat] * h * t) / h;
      const double b = std::sin(2 * std::numbers::pi * bass[beat / 4 * 4] * t);
      const auto at = static_cast<std::size_t>(inBeat * kRate);
      const double clap =
          beat % 2 == 1 && at < noise.size() ? noise[at] * std::exp(-inBeat * 40) : 0;
      channels[0][i] = static_cast<float>(0.30 * m * pluck + 0.25 * b + 0.15 * clap);
      channels[1][i] = static_cast<float>(0.20 * m * pluck + 0.30 * b + 0.20 * clap);
    }
  };
  pelvanis::testing::writeOgg(path, {2, kRate, 0.3f},
                                      static_cast<std::int64_t>(kSeconds * kRate), source);
}

// The app's fifty tracks when they are all there, otherwise generated ones (made once, kept).
const std::filesystem::path& trackFolder() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path assets = std::filesystem::path(PELVANIS_ASSET_DIR) / "sounds";
    if (allTracksIn(assets)) return assets;
    const auto made = std::filesystem::temp_directory_path() / "pelvanis-audio-bench-1";
    std::filesystem::create_directories(made);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(1u, std::thread::hardware_concurrency()); ++w) {
      workers.emplace_back([&] {
        for (int i = next++; i < AudioSystem::kSoundCount; i = next++) {
          if (!std::filesystem::exists(trackName(made, i))) writeTune(trackName(made, i), i);
        }
      });
    }
    for (auto& worker : workers) worker.join();
    return made;
  }();
  return dir;
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double residentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// vorbisfile alone: open over the bytes in memory, ov_read_float until 60 s have come out.
void plainDecode(const std::vector<unsigned char>& bytes) {
  struct Source {
    const std::vector<unsigned char>* bytes;
    std::size_t at;
  } source{&bytes, 0};
  const ov_callbacks callbacks{
      [](void* into, std::size_t size, std::size_t count, void* self) -> std::size_t {
        auto& s = *static_cast<Source*>(self);
        const std::size_t items = std::min(count, (s.bytes->size() - s.at) / size);
        std::copy_n(s.bytes->data() + s.at, items * size, static_cast<unsigned char*>(into));
        s.at += items * size;
        return items;
      },
      [](void* self, ogg_int64_t offset, int whence) -> int {
        auto& s = *static_cast<Source*>(self);
        const auto size = static_cast<ogg_int64_t>(s.bytes->size());
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.at)
                                                      : size;
        if (base + offset < 0 || base + offset > size) return -1;
        s.at = static_cast<std::size_t>(base + offset);
        return 0;
      },
      nullptr,
      [](void* self) -> long { return static_cast<long>(static_cast<Source*>(self)->at); }};
  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return;
  std::int64_t done = 0;
  while (done < kFrames) {
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(
        &file, &pcm, static_cast<int>(std::min<std::int64_t>(4096, kFrames - done)), &link);
    benchmark::DoNotOptimize(pcm);
    if (got == OV_HOLE) continue;
    if (got <= 0) {
      // A track shorter than 60 s plays on from its start, as a repeating voice does.
      if (ov_pcm_seek(&file, 0) != 0) break;
      continue;
    }
    done += got;
  }
  ov_clear(&file);
}

// The whole path as the app drives it: a start, then one 1470-frame pull per frame for 60 s,
// with the player's queries in between.
void playThroughTheSystem(const std::filesystem::path& folder, pelvanis::platform::Log& log) {
  AudioSystem audio(folder, log);
  std::vector<float> out(kPull * 2);
  const AudioHandle voice = audio.start(AudioHandle::sound(0), 0, true);
  for (int i = 0; i < kPulls; ++i) {
    benchmark::DoNotOptimize(audio.length(AudioHandle::sound(0)));
    benchmark::DoNotOptimize(audio.isPlaying(voice));
    benchmark::DoNotOptimize(audio.position(voice));
    audio.mix(out.data(), kPull);
    benchmark::DoNotOptimize(out.data());
  }
}

// Starts each track in turn, stopping the one before, with a second of playing each; reports
// how much the resident memory grew.
void BM_MemoryOverFiftyTracks(benchmark::State& state) {
  const auto& folder = trackFolder();
  StderrLog log;
  double bytesOnDisk = 0;
  for (int i = 0; i < AudioSystem::kSoundCount; ++i) {
    bytesOnDisk += static_cast<double>(std::filesystem::file_size(trackName(folder, i)));
  }
  double growthPlaying = 0, growthStopped = 0, peakGrowth = 0;
  for (auto _ : state) {
    AudioSystem audio(folder, log);
    std::vector<float> out(kPull * 2);
    const double baseline = residentBytes();
    double peak = baseline;
    AudioHandle previous;
    for (int i = 0; i < AudioSystem::kSoundCount; ++i) {
      audio.stop(previous);
      previous = audio.start(AudioHandle::sound(i), 0, true);
      benchmark::DoNotOptimize(audio.length(AudioHandle::sound(i)));
      for (int pull = 0; pull < 30; ++pull) audio.mix(out.data(), kPull);
      peak = std::max(peak, residentBytes());
    }
    growthPlaying = residentBytes() - baseline;
    audio.stop(previous);
    growthStopped = residentBytes() - baseline;
    peakGrowth = peak - baseline;
  }
  constexpr double kMiB = 1024.0 * 1024.0;
  state.counters["rss_growth_MiB"] = growthPlaying / kMiB;
  state.counters["rss_growth_after_stop_MiB"] = growthStopped / kMiB;
  state.counters["rss_peak_growth_MiB"] = peakGrowth / kMiB;
  state.counters["tracks_on_disk_MiB"] = bytesOnDisk / kMiB;
  state.SetLabel(folder.string());
}
BENCHMARK(BM_MemoryOverFiftyTracks)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU time of 60 s through the audio system over CPU time of decoding the same 60 s plainly.
void BM_PlaybackOverPlainDecode(benchmark::State& state) {
  const auto& folder = trackFolder();
  StderrLog log;
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(trackName(folder, 0), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  double plain = 0, played = 0;
  for (auto _ : state) {
    const double t0 = threadCpuSeconds();
    plainDecode(bytes);
    const double t1 = threadCpuSeconds();
    playThroughTheSystem(folder, log);
    const double t2 = threadCpuSeconds();
    plain += t1 - t0;
    played += t2 - t1;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["cpu_ratio"] = played / plain;
  state.counters["plain_decode_ms"] = plain / n * 1e3;
  state.counters["playback_ms"] = played / n * 1e3;
  state.SetLabel(trackName(folder, 0).string());
}
BENCHMARK(BM_PlaybackOverPlainDecode)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
