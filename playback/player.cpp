// The song player's creation, frame, draw and removal handlers.
#include "playback/player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/runtime.hpp"

namespace pelvanis::playback {

namespace {

using platform::AudioHandle;

constexpr platform::Rgb kBarGrey{205, 205, 205};
constexpr platform::Rgb kOrange{255, 84, 0};
constexpr platform::Rgb kTextGrey{128, 128, 128};
constexpr platform::Rgb kBlack{0, 0, 0};

// The buttons' columns, and how far the play area reaches past the play image on the right.
constexpr double kPlayX = 435;
constexpr double kLoopX = 45;
constexpr double kPlayWiden = 150;

// Origin offsets of the images when the manifest lacks them.
constexpr double kPlayOrigin = 22;
constexpr double kLoopOrigin = 20;

// The magnitude below which a seek target or a pointer movement counts as none.
constexpr double kZero = 1e-6;

bool isZero(double v) { return std::abs(v) < kZero; }

// Audio readings feed every other field, so one that is not a real time counts as 0.
double reading(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

std::string twoDigits(double whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", whole);
  std::string out = text;
  if (out.size() < 2) out.insert(0, "0");
  return out;
}

}  // namespace

std::string timeText(double seconds) {
  const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return twoDigits(std::floor(t / 60)) + ":" + twoDigits(std::floor(std::fmod(t, 60)));
}

void Player::sounds_config() {
  for (int i = 0; i < kTracks; ++i) sound[static_cast<std::size_t>(i)] = AudioHandle::sound(i);
}

void Player::script14() {
  if (rt().profile() == engine::DisplayProfile::Short) {
    playRow_ = 568;
    loopRow_ = 569;
  } else {
    playRow_ = 530;
    loopRow_ = 531;
  }
}

void Player::mouse_mov() {
  mouse_hspeed = std::abs(mouseX() - mouse_xprevious);
  mouse_xprevious = mouseX();
  mouse_yprevious = mouseY();
}

void Player::startTrack() {
  snd = rt().audio().start(trackSound(), 0, true);
  forgetReading();
}

void Player::resetTrack() { rt().audio().setPosition(trackSound(), 0); }

void Player::seek(double target) {
  rt().audio().setPosition(snd, target);
  forgetReading();
}

void Player::forgetReading() {
  readVoice_ = {};
  cameRound_ = false;
}

void Player::onCreate() {
  if (track_ < 0 || track_ >= kTracks) {
    throw std::out_of_range("player " + kind() + ": track " + std::to_string(track_) +
                            " is not one of 0 to 49");
  }
  current = track_;
  snd = AudioHandle::sound(current);
  length = 0;
  position = 0;
  play = 1;
  loop = 0;
  a0 = 1;
  x_bar = x - 220;
  y_bar = y;
  btn = x_bar;
  size_bar_x = 180;
  size_bar_y = 0.25;
  mouse_xprevious = 0;
  mouse_yprevious = 0;
  sounds_config();
  script14();

  const platform::ImageInfo* playImage = rt().images().find("spr_play");
  playXo_ = playImage ? playImage->xorigin : kPlayOrigin;
  playYo_ = playImage ? playImage->yorigin : kPlayOrigin;
  const platform::ImageInfo* loopImage = rt().images().find("spr_loop");
  loopXo_ = loopImage ? loopImage->xorigin : kLoopOrigin;
  loopYo_ = loopImage ? loopImage->yorigin : kLoopOrigin;
}

void Player::onStep() {
  platform::Audio& audio = rt().audio();
  stepped_ = true;

  length = reading(audio.length(trackSound()));

  if (mouseReleased()) a0 = 0;

  // Transport works on the position read in the previous frame. With repeat off a voice that came
  // round to its start has passed its end as surely as one read within its last second.
  if (play == 1) {
    if (audio.isPaused(snd)) {
      audio.resume(snd);
    } else {
      if (loop == 1) {
        if (!audio.isPlaying(trackSound())) startTrack();
      } else if (std::floor(position) >= std::floor(length) || cameRound_) {
        resetTrack();
        snd = trackSound();
        audio.stop(snd);
        play = 0;
      }
      cameRound_ = false;
    }
  }
  if (play == 0 && audio.isPlaying(snd)) audio.pause(snd);

  position = reading(audio.position(snd));
  if (snd.isVoice() && snd == readVoice_ && position < readPosition_ && audio.isPlaying(snd)) {
    cameRound_ = true;
  }
  readVoice_ = snd.isVoice() ? snd : AudioHandle{};
  readPosition_ = position;

  mouse_mov();

  // Every hit test includes its edges.
  const double mx = mouseX();
  const double my = mouseY();
  const bool inBar = mx >= x_bar && mx <= x_bar + size_bar_x && my >= y_bar - (size_bar_y + 10) &&
                     my <= y_bar + (size_bar_y + 10);
  const bool inPlay = mx >= kPlayX - playXo_ && mx <= kPlayX + playXo_ + kPlayWiden &&
                      my >= playRow_ - playYo_ && my <= playRow_ + playYo_;
  const bool inLoop = mx >= kLoopX - loopXo_ && mx <= kLoopX + loopXo_ &&
                      my >= loopRow_ - loopYo_ && my <= loopRow_ + loopYo_;
  const bool pressed = mousePressed();

  // A paused voice counts as playing, so this starts no second voice: the transport of the next
  // frame resumes it.
  img_play = play;
  if (inPlay && pressed) {
    play = 1 - play;
    if (play == 1 && !audio.isPlaying(trackSound())) startTrack();
  }

  img_loop = loop;
  if (inLoop && pressed) loop = 1 - loop;

  // A tap on the bar's left end restarts the track from 0, whatever `play` is.
  if (pressed && inBar) {
    btn = mx;
    p = (btn - x_bar) / size_bar_x;
    const double target = length * p;
    if (!isZero(target)) {
      seek(target);
      a0 = 1;
    } else {
      resetTrack();
      audio.stop(snd);
      startTrack();
    }
  }

  p = (btn - x_bar) / size_bar_x;

  // The drag seeks where the knob stood before this move, so the seek trails by one frame.
  if (a0 == 1) {
    btn = std::clamp(mx, x_bar, x_bar + size_bar_x);
    const double target = length * p;
    if (!isZero(mouse_hspeed)) {
      if (!isZero(target)) {
        seek(target);
      } else {
        resetTrack();
        audio.stop(snd);
        startTrack();
        a0 = 0;
      }
    }
    if (std::floor(position) >= std::floor(length)) {
      snd = trackSound();
      resetTrack();
      audio.stop(snd);
      play = 0;
      a0 = 0;
    }
  } else {
    // Without a length the knob rests at the bar's left end.
    btn = length > 0 ? x_bar + size_bar_x * position / length : x_bar;
  }
}

void Player::onDraw() {
  // The button frames are first set by the frame handler.
  if (!stepped_) return;
  engine::DrawContext& g = rt().gfx();

  g.setColour(kBarGrey);
  g.rect(x_bar, y_bar - size_bar_y, x_bar + size_bar_x, y_bar + size_bar_y);
  g.setColour(kOrange);
  g.rect(x_bar, y_bar - size_bar_y, btn, y_bar + size_bar_y);

  g.setAlpha(1);
  g.setColour(kTextGrey);
  const std::string total = timeText(length);
  const std::string elapsed = timeText(position);
  g.setFont("font0");
  g.setValign(platform::VAlign::Middle);
  g.setHalign(platform::HAlign::Left);
  g.text(x_bar + 190, y_bar, total);
  g.setColour(kOrange);
  g.text(x_bar - 50, y_bar, elapsed);

  g.setColour(kBlack);
  g.setValign(platform::VAlign::Top);
  g.setFont(engine::DrawContext::kDefaultFont);

  g.image("spr_button", 0, btn, y_bar);
  g.image("spr_play", static_cast<int>(img_play), kPlayX, playRow_);
  g.image("spr_loop", static_cast<int>(img_loop), kLoopX, loopRow_);
}

void Player::onRemove() {
  rt().audio().stop(trackSound());
  resetTrack();
}

nlohmann::json Player::dumpFields() const {
  return {{"current", current},
          {"play", play},
          {"loop", loop},
          {"a0", a0},
          {"btn", btn},
          {"p", p},
          {"x_bar", x_bar},
          {"y_bar", y_bar},
          {"position", position},
          {"length", length},
          {"img_play", img_play},
          {"img_loop", img_loop},
          {"mouse_xprevious", mouse_xprevious},
          {"mouse_yprevious", mouse_yprevious},
          {"mouse_hspeed", mouse_hspeed},
          {"size_bar_x", size_bar_x},
          {"size_bar_y", size_bar_y},
          {"snd", snd.isSound() ? "sound" : "voice"}};
}

}  // namespace pelvanis::playback
