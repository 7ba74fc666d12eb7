// A streaming Ogg Vorbis decoder over a track's compressed bytes held in memory.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelvanis::audio {

using TrackBytes = std::vector<unsigned char>;

// Decodes one track block by block. The bytes are shared, so several voices of a track decode the
// same copy, and they stay alive as long as any decoder uses them.
class TrackDecoder {
 public:
  TrackDecoder() = default;
  ~TrackDecoder();
  TrackDecoder(const TrackDecoder&) = delete;
  TrackDecoder& operator=(const TrackDecoder&) = delete;

  // Opens the decoder over `bytes`. Returns an empty string, or why the bytes cannot be played
  // (not Ogg Vorbis, not 44.1 kHz, neither mono nor stereo, ...).
  std::string open(std::shared_ptr<const TrackBytes> bytes);
  bool isOpen() const { return open_; }
  int channels() const { return channels_; }
  // Length in sample frames.
  std::int64_t frames() const { return frames_; }

  // Moves to `frame`, which must lie before the end (vorbisfile refuses a seek to the very end).
  bool seek(std::int64_t frame);
  // Decodes at most `maxFrames` frames; `pcm` then points at one array per channel. Returns the
  // number of frames, 0 at the end, or a negative vorbisfile code (OV_HOLE: a gap, go on reading).
  long read(float**& pcm, int maxFrames);

 private:
  static std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* self);
  static int seekBytes(void* self, ogg_int64_t offset, int whence);
  static long tellBytes(void* self);

  std::shared_ptr<const TrackBytes> bytes_;
  std::size_t at_ = 0;
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace pelvanis::audio
