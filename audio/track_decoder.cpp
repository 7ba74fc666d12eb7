// The streaming Ogg Vorbis decoder: vorbisfile reading through callbacks over bytes in memory.
#include "audio/track_decoder.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/audio.hpp"

namespace pelvanis::audio {
namespace {

std::string openError(int code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "bad Vorbis header";
    case OV_EFAULT:
      return "decoder fault";
    default:
      return "decoder error " + std::to_string(code);
  }
}

}  // namespace

TrackDecoder::~TrackDecoder() {
  if (open_) ov_clear(&file_);
}

std::string TrackDecoder::open(std::shared_ptr<const TrackBytes> bytes) {
  if (open_) {
    ov_clear(&file_);
    open_ = false;
  }
  bytes_ = std::move(bytes);
  at_ = 0;
  if (!bytes_) return "no data";
  // No close callback: the shared bytes free themselves.
  const ov_callbacks callbacks{&TrackDecoder::readBytes, &TrackDecoder::seekBytes, nullptr,
                               &TrackDecoder::tellBytes};
  // On failure vorbisfile has already cleared the file itself.
  if (const int code = ov_open_callbacks(this, &file_, nullptr, 0, callbacks); code != 0) {
    bytes_.reset();
    return openError(code);
  }
  open_ = true;

  // Every link of a chained file must share one format, or the mixer would misread the blocks.
  std::string problem;
  const vorbis_info* first = ov_info(&file_, 0);
  const long links = ov_streams(&file_);
  for (long link = 0; link < links && problem.empty(); ++link) {
    const vorbis_info* info = ov_info(&file_, static_cast<int>(link));
    if (info == nullptr) {
      problem = "missing stream information";
    } else if (info->rate != platform::Audio::kSampleRate) {
      problem = "sample rate " + std::to_string(info->rate) + " Hz, only " +
                std::to_string(platform::Audio::kSampleRate) + " Hz plays";
    } else if (info->channels != 1 && info->channels != 2) {
      problem = std::to_string(info->channels) + " channels, only mono and stereo play";
    } else if (info->channels != first->channels) {
      problem = "chained streams with different channel counts";
    }
  }
  const ogg_int64_t total = ov_pcm_total(&file_, -1);
  if (problem.empty() && total < 0) problem = "its length cannot be found";
  if (!problem.empty()) {
    ov_clear(&file_);
    open_ = false;
    bytes_.reset();
    return problem;
  }
  channels_ = first->channels;
  frames_ = total;
  return {};
}

bool TrackDecoder::seek(std::int64_t frame) {
  return open_ && frame >= 0 && frame < frames_ && ov_pcm_seek(&file_, frame) == 0;
}

long TrackDecoder::read(float**& pcm, int maxFrames) {
  if (!open_) return OV_EINVAL;
  int link = 0;
  return ov_read_float(&file_, &pcm, maxFrames, &link);
}

std::size_t TrackDecoder::readBytes(void* into, std::size_t size, std::size_t count, void* self) {
  auto& decoder = *static_cast<TrackDecoder*>(self);
  if (size == 0) return 0;
  const std::size_t left = decoder.bytes_->size() - decoder.at_;
  const std::size_t items = std::min(count, left / size);
  std::memcpy(into, decoder.bytes_->data() + decoder.at_, items * size);
  decoder.at_ += items * size;
  return items;
}

int TrackDecoder::seekBytes(void* self, ogg_int64_t offset, int whence) {
  auto& decoder = *static_cast<TrackDecoder*>(self);
  const auto size = static_cast<ogg_int64_t>(decoder.bytes_->size());
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<ogg_int64_t>(decoder.at_);
      break;
    case SEEK_END:
      base = size;
      break;
    default:
      return -1;
  }
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > size) return -1;
  decoder.at_ = static_cast<std::size_t>(target);
  return 0;
}

long TrackDecoder::tellBytes(void* self) {
  return static_cast<long>(static_cast<TrackDecoder*>(self)->at_);
}

}  // namespace pelvanis::audio
