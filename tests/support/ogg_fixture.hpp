// Test fixtures: short OGG Vorbis tracks written on the fly with libvorbisenc.
#pragma once

#include <map>
#include <string>

namespace pelvanis::testing {

// Writes a sine tone of exactly round(seconds * 44100) sample frames. Returns false on failure.
bool writeToneOgg(const std::string& path, double seconds, double frequency = 440.0,
                  int channels = 2, float amplitude = 0.5f);

// Makes (or refills) a folder under the test binary dir holding trackNN.ogg for each entry of
// `lengths` (track index → seconds); the other tracks are missing. Returns the folder's path.
std::string makeTrackFolder(const std::string& name, const std::map<int, double>& lengths);

}  // namespace pelvanis::testing
