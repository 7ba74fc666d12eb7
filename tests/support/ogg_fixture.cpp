// Test fixtures: short OGG Vorbis tracks written on the fly with libvorbisenc.
#include "tests/support/ogg_fixture.hpp"

#include "tests/support/ogg_writer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include <unistd.h>

namespace pelvanis::testing {

bool writeToneOgg(const std::string& path, double seconds, double frequency, int channels,
                  float amplitude) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::int64_t>(std::llround(seconds * kRate));
  return writeOgg(path, OggFormat{channels, kRate, 0.2f}, frames,
                  [&](std::int64_t first, int count, float** out) {
                    for (int i = 0; i < count; ++i) {
                      const double t = static_cast<double>(first + i) / kRate;
                      const auto v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * t));
                      for (int c = 0; c < channels; ++c) out[c][i] = v;
                    }
                  });
}

namespace {

// CTest runs test cases as parallel processes: each process writes its fixtures in a folder of
// its own, and removes them when it exits. The path is never destroyed, so the exit handler can
// still read it.
const std::filesystem::path& processFixtureDir() {
  static const std::filesystem::path* dir = [] {
    auto* d = new std::filesystem::path(std::filesystem::path(PELVANIS_TEST_BINARY_DIR) /
                                        "fixtures" / ("p" + std::to_string(::getpid())));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*dir, ec);
    });
    return d;
  }();
  return *dir;
}

}  // namespace

std::string makeTrackFolder(const std::string& name, const std::map<int, double>& lengths) {
  namespace fs = std::filesystem;
  const fs::path dir = processFixtureDir() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [track, seconds] : lengths) {
    char file[32];
    std::snprintf(file, sizeof file, "track%02d.ogg", track);
    if (!writeToneOgg((dir / file).string(), seconds)) std::abort();
  }
  return dir.string();
}

}  // namespace pelvanis::testing
