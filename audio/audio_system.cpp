// The audio system: track loading on the main thread, voice control under a short lock, and a
// mixer that decodes and sums the voices without holding it.
#include "audio/audio_system.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "audio/track_decoder.hpp"

namespace pelvanis::audio {

using platform::AudioHandle;

// One playing instance of a track. Created and destroyed on the main thread; the mixer uses it
// only while it is listed in active_.
struct AudioSystem::Voice {
  // Fixed before the voice is published.
  std::int64_t id = 0;
  int track = 0;
  int priority = 0;
  bool repeat = false;
  std::int64_t frames = 0;  // Length of its track; 0 for a track that does not decode.
  TrackDecoder decoder;     // Open only for a track that decodes.

  // Guarded by mutex_.
  bool listed = false;  // In active_ or pending_.
  bool paused = false;
  bool stopped = false;
  bool ended = false;   // Played to its end without repeat.
  bool failed = false;  // The decoder failed while mixing.
  bool seekPending = false;
  std::int64_t seekTarget = 0;
  std::uint64_t seekCount = 0;
  std::int64_t position = 0;  // What queries report, frames.

  // The mixer's own, touched without the lock while mixing_ (and before publication).
  std::int64_t mixPosition = 0;  // Where the decoder stands, frames.
  std::uint64_t mixSeekCount = 0;
  bool mixPaused = false;
  bool mixSeek = false;
  bool mixEnded = false;
  bool mixBroken = false;  // The decoder is unusable until a seek succeeds; plays silence.

  // Main thread only.
  bool reapable = false;
  bool failureSeen = false;

  bool live() const { return !stopped && !ended; }
};

namespace {

constexpr double kRate = platform::Audio::kSampleRate;
// Consecutive gaps in the stream after which the rest of a voice plays as silence.
constexpr int kMaxHoles = 8;

// Seconds to frames, rounded to the nearest frame; negative and NaN give 0.
std::int64_t toFrames(double seconds) {
  constexpr double kMaxSeconds = 1e9;
  if (!(seconds > 0)) return 0;
  return std::llround(std::min(seconds, kMaxSeconds) * kRate);
}

double toSeconds(std::int64_t frames) { return static_cast<double>(frames) / kRate; }

// Reads a whole file; returns an empty string or why it failed.
std::string readFile(const std::filesystem::path& path, TrackBytes& into) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return error.message();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  into.resize(static_cast<std::size_t>(size));
  const std::size_t got = std::fread(into.data(), 1, into.size(), file);
  const bool failed = std::ferror(file) != 0;
  const int code = errno;
  std::fclose(file);
  if (failed) return std::strerror(code);
  into.resize(got);
  return {};
}

}  // namespace

AudioSystem::AudioSystem(std::filesystem::path folder, platform::Log& log)
    : folder_(std::move(folder)), log_(log), tracks_(kSoundCount) {
  // Room for every voice that may be listed at once, so neither list grows in the mixer.
  active_.reserve(kMaxVoices);
  pending_.reserve(kMaxVoices);
}

AudioSystem::~AudioSystem() = default;

std::filesystem::path AudioSystem::trackPath(int index) const {
  char name[32];
  std::snprintf(name, sizeof name, "track%02d.ogg", index);
  return folder_ / name;
}

AudioSystem::Track* AudioSystem::trackOf(AudioHandle sound) const {
  if (!sound.isSound() || sound.id < 0 || sound.id >= kSoundCount) return nullptr;
  return &tracks_[static_cast<std::size_t>(sound.id)];
}

void AudioSystem::probe(int index, TrackDecoder* decoder) const {
  Track& track = tracks_[static_cast<std::size_t>(index)];
  if (track.probed && (!track.playable || decoder == nullptr)) return;
  const auto path = trackPath(index);
  auto fail = [&](const std::string& what, const std::string& why) {
    log_.line("audio: cannot " + what + " " + path.string() + ": " + why);
    track.probed = true;
    track.playable = false;
    track.frames = 0;
  };

  std::shared_ptr<const TrackBytes> bytes = track.bytes.lock();
  if (!bytes) {
    auto loaded = std::make_shared<TrackBytes>();
    if (const std::string why = readFile(path, *loaded); !why.empty()) return fail("read", why);
    bytes = std::move(loaded);
  }
  TrackDecoder local;
  TrackDecoder& opened = decoder != nullptr ? *decoder : local;
  if (const std::string why = opened.open(bytes); !why.empty()) return fail("decode", why);
  track.probed = true;
  track.playable = true;
  track.frames = opened.frames();
  // Only a voice keeps the bytes; a length query lets them go when it returns.
  if (decoder != nullptr) track.bytes = bytes;
}

void AudioSystem::dropDead(std::vector<Voice*>& list) {
  std::erase_if(list, [](Voice* voice) {
    if (voice->live()) return false;
    voice->listed = false;
    return true;
  });
}

void AudioSystem::reap() const {
  std::array<bool, kSoundCount> damaged{};
  {
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
      voice->reapable = !voice->live() && !voice->listed;
      if (voice->failed && !voice->failureSeen) {
        voice->failureSeen = true;
        damaged[static_cast<std::size_t>(voice->track)] = true;
      }
    }
  }
  for (int i = 0; i < kSoundCount; ++i) {
    Track& track = tracks_[static_cast<std::size_t>(i)];
    if (damaged[static_cast<std::size_t>(i)] && !track.decodeErrorLogged) {
      track.decodeErrorLogged = true;
      log_.line("audio: cannot decode " + trackPath(i).string() +
                ": damaged stream; it plays as silence from there");
    }
  }
  // Decoders and track bytes are freed here, on the main thread and outside the lock.
  std::erase_if(voices_, [](const std::unique_ptr<Voice>& voice) { return voice->reapable; });
}

template <typename Fn>
void AudioSystem::forEachLive(AudioHandle h, Fn&& fn) const {
  if (h.isVoice()) {
    for (auto& voice : voices_) {
      if (voice->id == h.id) {
        if (voice->live()) fn(*voice);
        return;
      }
    }
  } else if (trackOf(h) != nullptr) {
    for (auto& voice : voices_) {
      if (voice->track == h.id && voice->live()) fn(*voice);
    }
  }
}

void AudioSystem::stopLocked(Voice& voice) {
  voice.stopped = true;
  if (!voice.listed) return;
  if (auto it = std::find(pending_.begin(), pending_.end(), &voice); it != pending_.end()) {
    pending_.erase(it);
    voice.listed = false;
  } else if (!mixing_) {
    std::erase(active_, &voice);
    voice.listed = false;
  }
  // Otherwise the mixer is using it and drops it when it takes the lock again.
}

AudioHandle AudioSystem::start(AudioHandle sound, int priority, bool repeat) {
  reap();
  if (trackOf(sound) == nullptr) return {};
  const int index = static_cast<int>(sound.id);
  Track& track = tracks_[static_cast<std::size_t>(index)];

  // File reading, opening and the first seek happen here, before the mixer can see the voice.
  auto voice = std::make_unique<Voice>();
  probe(index, &voice->decoder);
  voice->track = index;
  voice->priority = priority;
  voice->repeat = repeat;
  voice->frames = voice->decoder.isOpen() ? voice->decoder.frames() : 0;
  const std::int64_t offset = std::min(track.offsetFrames, voice->frames);
  // At the very end there is nothing to seek to: the first mix wraps or ends the voice.
  if (offset < voice->frames && !voice->decoder.seek(offset)) voice->mixBroken = true;
  voice->position = voice->mixPosition = offset;

  {
    std::lock_guard lock(mutex_);
    int live = 0;
    Voice* victim = nullptr;
    for (auto& other : voices_) {
      if (!other->live()) continue;
      ++live;
      if (victim == nullptr || other->priority < victim->priority) victim = other.get();
    }
    if (live >= kMaxVoices) {
      if (victim->priority > priority) return {};
      stopLocked(*victim);
    }
    voice->id = nextVoiceId_++;
    if (mixing_) {
      pending_.push_back(voice.get());
    } else {
      dropDead(active_);
      active_.push_back(voice.get());
    }
    voice->listed = true;
  }
  const AudioHandle handle{AudioHandle::Type::Voice, voice->id};
  voices_.push_back(std::move(voice));
  reap();
  return handle;
}

bool AudioSystem::isPlaying(AudioHandle h) const {
  reap();
  std::lock_guard lock(mutex_);
  bool any = false;
  forEachLive(h, [&](const Voice&) { any = true; });
  return any;
}

bool AudioSystem::isPaused(AudioHandle h) const {
  reap();
  std::lock_guard lock(mutex_);
  bool any = false;
  forEachLive(h, [&](const Voice& voice) { any = any || voice.paused; });
  return any;
}

void AudioSystem::pause(AudioHandle h) {
  reap();
  std::lock_guard lock(mutex_);
  forEachLive(h, [](Voice& voice) { voice.paused = true; });
}

void AudioSystem::resume(AudioHandle h) {
  reap();
  std::lock_guard lock(mutex_);
  forEachLive(h, [](Voice& voice) { voice.paused = false; });
}

void AudioSystem::stop(AudioHandle h) {
  {
    std::lock_guard lock(mutex_);
    forEachLive(h, [this](Voice& voice) { stopLocked(voice); });
  }
  reap();
}

void AudioSystem::stopAll() {
  {
    std::lock_guard lock(mutex_);
    for (auto& voice : voices_) {
      if (voice->live()) stopLocked(*voice);
    }
  }
  reap();
}

void AudioSystem::setPosition(AudioHandle h, double seconds) {
  reap();
  if (Track* track = trackOf(h)) {
    track->offsetFrames = toFrames(seconds);
    return;
  }
  std::lock_guard lock(mutex_);
  forEachLive(h, [&](Voice& voice) {
    const std::int64_t target = std::min(toFrames(seconds), voice.frames);
    voice.position = target;
    voice.seekTarget = target;
    voice.seekPending = true;
    ++voice.seekCount;
  });
}

double AudioSystem::position(AudioHandle h) const {
  reap();
  if (const Track* track = trackOf(h)) return toSeconds(track->offsetFrames);
  std::lock_guard lock(mutex_);
  std::int64_t frames = 0;
  forEachLive(h, [&](const Voice& voice) { frames = voice.position; });
  return toSeconds(frames);
}

double AudioSystem::length(AudioHandle h) const {
  reap();
  int index = -1;
  if (trackOf(h) != nullptr) {
    index = static_cast<int>(h.id);
  } else {
    std::lock_guard lock(mutex_);
    forEachLive(h, [&](const Voice& voice) { index = voice.track; });
  }
  if (index < 0) return 0;
  probe(index, nullptr);
  return toSeconds(tracks_[static_cast<std::size_t>(index)].frames);
}

std::vector<platform::VoiceInfo> AudioSystem::voices() const {
  reap();
  std::vector<platform::VoiceInfo> list;
  list.reserve(voices_.size());
  std::lock_guard lock(mutex_);
  for (auto& voice : voices_) {
    if (voice->live()) {
      list.push_back({voice->track, toSeconds(voice->position), voice->paused, voice->repeat});
    }
  }
  return list;
}

std::map<int, double> AudioSystem::startOffsets() const {
  std::map<int, double> offsets;
  for (int i = 0; i < kSoundCount; ++i) {
    const std::int64_t frames = tracks_[static_cast<std::size_t>(i)].offsetFrames;
    if (frames != 0) offsets[i] = toSeconds(frames);
  }
  return offsets;
}

void AudioSystem::mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
  std::fill_n(out, samples, 0.0f);

  // Take what the main thread changed since the last call.
  std::size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    dropDead(active_);
    for (Voice* voice : pending_) active_.push_back(voice);
    pending_.clear();
    for (Voice* voice : active_) {
      voice->mixPaused = voice->paused;
      if (voice->seekPending) {
        voice->seekPending = false;
        voice->mixPosition = voice->seekTarget;
        voice->mixSeek = true;
      }
      voice->mixSeekCount = voice->seekCount;
    }
    count = active_.size();
    mixing_ = true;
  }

  // While mixing_ the main thread leaves active_ as it is, so it can be walked without the lock.
  for (std::size_t i = 0; i < count; ++i) {
    Voice& voice = *active_[i];
    if (voice.mixSeek) {
      voice.mixSeek = false;
      voice.mixEnded = false;
      if (voice.decoder.isOpen() && voice.mixPosition < voice.frames) {
        voice.mixBroken = !voice.decoder.seek(voice.mixPosition);
      }
    }
    if (!voice.mixPaused) render(voice, out, frames);
  }

  // Report positions back, unless the main thread has moved the voice meanwhile.
  {
    std::lock_guard lock(mutex_);
    mixing_ = false;
    for (Voice* voice : active_) {
      if (voice->mixBroken) voice->failed = true;
      if (voice->seekCount == voice->mixSeekCount) {
        voice->position = voice->mixPosition;
        if (voice->mixEnded) voice->ended = true;
      }
    }
    dropDead(active_);
  }

  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::render(Voice& voice, float* out, int frames) {
  int done = 0;
  int holes = 0;
  while (done < frames) {
    if (voice.mixPosition >= voice.frames) {
      if (!voice.repeat) {
        voice.mixEnded = true;
        return;
      }
      // A track of length 0 loops in place, silently.
      if (voice.frames == 0) return;
      voice.mixPosition = 0;
      if (voice.decoder.isOpen()) voice.mixBroken = !voice.decoder.seek(0);
    }
    const int want =
        static_cast<int>(std::min<std::int64_t>(frames - done, voice.frames - voice.mixPosition));
    if (!voice.decoder.isOpen() || voice.mixBroken) {
      voice.mixPosition += want;
      done += want;
      continue;
    }
    float** pcm = nullptr;
    const long got = voice.decoder.read(pcm, want);
    if (got == OV_HOLE && ++holes < kMaxHoles) continue;
    if (got <= 0) {
      // A damaged stream, or one that ends before its stated length.
      voice.mixBroken = true;
      continue;
    }
    holes = 0;
    const float* left = pcm[0];
    const float* right = pcm[voice.decoder.channels() > 1 ? 1 : 0];
    float* to = out + static_cast<std::size_t>(done) * kChannels;
    for (long i = 0; i < got; ++i) {
      to[2 * i] += left[i];
      to[2 * i + 1] += right[i];
    }
    voice.mixPosition += got;
    done += static_cast<int>(got);
  }
}

}  // namespace pelvanis::audio
