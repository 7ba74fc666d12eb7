// Audio test fixtures: a folder of short tracks made on first use, and a reference decoder.
#pragma once

#include <filesystem>
#include <vector>

namespace pelvanis::audio::fixtures {

// Tracks of the fixture folder; the numbers are sound numbers.
inline constexpr int kTone = 0;       // 1.0 s stereo, 440 Hz: left at 0.5, right at 0.25.
inline constexpr int kLong = 1;       // 3.0 s stereo: 220 Hz left, 330 Hz right, both at 0.4.
inline constexpr int kMono = 2;       // 1.0 s mono, 660 Hz at 0.5.
inline constexpr int kCorrupt = 3;    // Bytes that are not Ogg Vorbis.
inline constexpr int kWrongRate = 4;  // 0.5 s stereo at 48 kHz.
inline constexpr int kMissing = 5;    // No file.
inline constexpr int kLoud = 6;       // 1.0 s stereo, 440 Hz at 0.8 on both channels.

// The fixture folder, written on first use (files that exist are kept: the encoder's output is
// the same every time).
const std::filesystem::path& folder();
std::filesystem::path trackFile(int track);

// The whole track decoded straight with vorbisfile, as interleaved stereo (mono duplicated).
std::vector<float> decode(const std::filesystem::path& file);
std::vector<float> decodeTrack(int track);

}  // namespace pelvanis::audio::fixtures
