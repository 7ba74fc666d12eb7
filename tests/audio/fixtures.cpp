// Audio test fixtures: tones encoded with libvorbisenc, a damaged file, and plain decoding.
#include "tests/audio/fixtures.hpp"

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tests/support/ogg_writer.hpp"

namespace pelvanis::audio::fixtures {
using pelvanis::testing::OggFormat;
using pelvanis::testing::SampleSource;
using pelvanis::testing::writeOgg;

namespace {

std::filesystem::path fileIn(const std::filesystem::path& dir, int track) {
  char name[32];
  std::snprintf(name, sizeof name, "track%02d.ogg", track);
  return dir / name;
}

SampleSource tone(std::vector<double> hertz, std::vector<double> amplitude, int rate) {
  return [=](std::int64_t first, int count, float** channels) {
    for (std::size_t c = 0; c < hertz.size(); ++c) {
      for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(first + i) / rate;
        channels[c][i] =
            static_cast<float>(amplitude[c] * std::sin(2 * std::numbers::pi * hertz[c] * t));
      }
    }
  };
}

void make(const std::filesystem::path& path, const OggFormat& format, double seconds,
          const SampleSource& source) {
  if (std::filesystem::exists(path)) return;
  const auto frames = static_cast<std::int64_t>(std::llround(seconds * format.rate));
  if (!writeOgg(path, format, frames, source)) {
    throw std::runtime_error("cannot write fixture " + path.string());
  }
}

void build(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  make(fileIn(dir, kTone), {2, 44100, 0.5f}, 1.0, tone({440, 440}, {0.5, 0.25}, 44100));
  make(fileIn(dir, kLong), {2, 44100, 0.5f}, 3.0, tone({220, 330}, {0.4, 0.4}, 44100));
  make(fileIn(dir, kMono), {1, 44100, 0.5f}, 1.0, tone({660}, {0.5}, 44100));
  make(fileIn(dir, kWrongRate), {2, 48000, 0.5f}, 0.5, tone({440, 440}, {0.5, 0.5}, 48000));
  make(fileIn(dir, kLoud), {2, 44100, 0.5f}, 1.0, tone({440, 440}, {0.8, 0.8}, 44100));
  const auto corrupt = fileIn(dir, kCorrupt);
  if (!std::filesystem::exists(corrupt)) {
    const auto temporary = corrupt.string() + ".tmp" + std::to_string(getpid());
    std::ofstream(temporary, std::ios::binary) << "This is a text file, not a song.\n";
    std::filesystem::rename(temporary, corrupt);
  }
  std::filesystem::remove(fileIn(dir, kMissing));
}

}  // namespace

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path path = PELVANIS_TEST_BINARY_DIR;
    path /= "audio-fixtures-1";
    build(path);
    return path;
  }();
  return dir;
}

std::filesystem::path trackFile(int track) { return fileIn(folder(), track); }

std::vector<float> decode(const std::filesystem::path& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) throw std::runtime_error("cannot decode " + file.string());
  const int channels = ov_info(&vf, -1)->channels;
  std::vector<float> samples;
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    const long got = ov_read_float(&vf, &pcm, 4096, &link);
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    for (long i = 0; i < got; ++i) {
      samples.push_back(pcm[0][i]);
      samples.push_back(pcm[channels > 1 ? 1 : 0][i]);
    }
  }
  ov_clear(&vf);
  return samples;
}

std::vector<float> decodeTrack(int track) { return decode(trackFile(track)); }

}  // namespace pelvanis::audio::fixtures
