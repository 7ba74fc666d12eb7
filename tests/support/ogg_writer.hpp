// Writes Ogg Vorbis files with libvorbisenc, for test fixtures and benchmark tracks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace pelvanis::testing {

struct OggFormat {
  int channels = 2;
  int rate = 44100;
  float quality = 0.3f;
};

// Fills `count` frames from frame `first` on: channels[c][i] is channel c at frame first + i.
using SampleSource = std::function<void(std::int64_t first, int count, float** channels)>;

// Encodes `frames` frames into `path`. The file appears complete or not at all (it is written
// under a temporary name and renamed), so processes may write the same fixture at once.
bool writeOgg(const std::filesystem::path& path, const OggFormat& format, std::int64_t frames,
              const SampleSource& source);

}  // namespace pelvanis::testing
