// Tests of the song player over the runtime, the headless backends and the real audio system.
#include "playback/player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_system.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "playback/playback.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::playback {
namespace {

using engine::DisplayProfile;
using platform::ImageCall;
using platform::RectCall;
using platform::TextCall;

constexpr double kFrame = 1.0 / 30;
constexpr double kTol = 1e-6;

// Fixture tracks.
constexpr int kTrack35 = 0;    // 3.5 s
constexpr int kTrack30 = 1;    // 3.0 s
constexpr int kTrackLong = 2;  // 59.9 s, only where asked for
constexpr int kTrack301 = 3;   // 3.01 s
constexpr int kMissing = 4;    // No file
const std::map<int, double> kLengths = {{kTrack35, 3.5}, {kTrack30, 3.0}, {kTrack301, 3.01}};

// The song page's bar row; the player stands at x = 369, so its bar runs from 149 to 329.
double rowOf(DisplayProfile profile) { return profile == DisplayProfile::Short ? 533 : 496; }
constexpr double kBarLeft = 149;

// The bar's x at which a tap seeks `seconds` into a track of `length` seconds.
double barX(double seconds, double length) { return kBarLeft + 180 * seconds / length; }

// One folder per test, so tests run in parallel never share files being written.
std::string trackFolder(bool withLong = false) {
  std::map<int, double> lengths = kLengths;
  if (withLong) lengths[kTrackLong] = 59.9;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return testing::makeTrackFolder(
      std::string("player_") + info->test_suite_name() + "_" + info->name(), lengths);
}

// The player's images; the play and repeat images' origins sit at their centres.
platform::ImageManifest playerImages(double playW = 44, double playH = 44, double loopW = 40,
                                     double loopH = 40) {
  platform::ImageManifest m;
  m.add("spr_button", {18, 18, 9, 9, {"k.png"}});
  m.add("spr_play", {playW, playH, playW / 2, playH / 2, {"p0.png", "p1.png"}});
  m.add("spr_loop", {loopW, loopH, loopW / 2, loopH / 2, {"l0.png", "l1.png"}});
  return m;
}

class Rig;

// Stands for a list entry: a press anywhere clears it and creates the player on the page row.
class Opener : public engine::Element {
 public:
  explicit Opener(Rig* rig) : rig_(rig) {}
  void onPress() override;

 private:
  Rig* rig_;
};

// Creates the player from its own frame handler, so the player is drawn before it has stepped.
class StepOpener : public engine::Element {
 public:
  explicit StepOpener(Rig* rig) : rig_(rig) {}
  void onStep() override;

 private:
  Rig* rig_;
};

// A runtime on a test screen with one opener, over the headless backends and the audio system.
class Rig : public platform::headless::Backends {
 public:
  explicit Rig(const std::string& sounds, DisplayProfile profile = DisplayProfile::Tall,
               platform::ImageManifest imageSet = playerImages())
      : Backends({480, profile == DisplayProfile::Short ? 700 : 800, 160}),
        audio(sounds, log),
        images(std::move(imageSet)),
        y2(rowOf(profile)) {
    registerKinds(kinds);
    kinds.add({"opener", "opener", 0, [this] { return std::make_unique<Opener>(this); }});
    kinds.add({"step_opener", "", 0, [this] { return std::make_unique<StepOpener>(this); }});
    images.add("opener", {480, 800, 0, 0, {"o.png"}});
    rt = std::make_unique<engine::Runtime>(
        engine::Services{graphics, input, display, phone, ads, log, audio}, kinds, images,
        engine::RuntimeOptions{.pullAudio = true});
    rt->addScreen({"test", "", {}, {}});
    rt->start("test");
  }

  // A tap at (x, y) opens the player of `track`, like a tap on a list entry.
  void open(int track = kTrack35, double x = 369, double y = 300) {
    openTrack = track;
    rt->create("opener", 0, 0);
    tap(x, y);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt->frame();
  }
  void move(double x, double y) { input.move(x, y); }
  void press() { input.press(); }
  void release() { input.release(); }
  void tap(double x, double y) {
    move(x, y);
    press();
    frames(1);
    release();
    frames(1);
  }
  // Plays on to the end-of-track stop; fails the test if it does not come.
  void playToStop() {
    for (int i = 0; i < 400 && player().play == 1; ++i) frames(1);
    ASSERT_EQ(player().play, 0);
    ASSERT_TRUE(audio.voices().empty());
  }

  Player& player() {
    const auto all = rt->elementsOf(playerKind(openTrack));
    if (all.size() != 1) throw std::logic_error("expected one player");
    return dynamic_cast<Player&>(*all.front());
  }
  bool hasPlayer() { return rt->count(playerKind(openTrack)) == 1; }
  double offset() {
    const auto offsets = audio.startOffsets();
    const auto it = offsets.find(openTrack);
    return it == offsets.end() ? 0 : it->second;
  }

  audio::AudioSystem audio;
  engine::KindRegistry kinds;
  platform::ImageManifest images;
  std::unique_ptr<engine::Runtime> rt;
  double y2;
  int openTrack = kTrack35;
};

void Opener::onPress() {
  rt().remove(*this);
  rt().create(playerKind(rig_->openTrack), 369, rig_->y2);
}

void StepOpener::onStep() {
  rt().remove(*this);
  rt().create(playerKind(rig_->openTrack), 369, rig_->y2);
}

// The state a case expects: `play`, the one live voice or none, and the start offset. No drag is
// left behind in any of them.
struct Expect {
  double play;
  std::optional<double> voiceAt;
  bool paused;
  double offset;
};

Expect voiceAt(double play, double at, bool paused = false, double offset = 0) {
  return {play, at, paused, offset};
}
Expect noVoice(double play, double offset = 0) { return {play, std::nullopt, false, offset}; }

void check(Rig& r, const Expect& e) {
  const Player& pl = r.player();
  EXPECT_EQ(pl.play, e.play);
  EXPECT_EQ(pl.a0, 0);
  const auto voices = r.audio.voices();
  if (e.voiceAt) {
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices[0].position, *e.voiceAt, kTol);
    EXPECT_EQ(voices[0].paused, e.paused);
    EXPECT_TRUE(voices[0].repeat);
    EXPECT_TRUE(pl.snd.isVoice());
  } else {
    EXPECT_TRUE(voices.empty());
    EXPECT_TRUE(pl.snd.isSound());
  }
  EXPECT_NEAR(r.offset(), e.offset, kTol);
}

// Setups of the three transport states on the 3.5 s track, as reached by a user.
// Playing: opened, ten frames in, the voice at 10/30 s.
void playing(Rig& r) {
  r.open();
  r.frames(8);
}
// Paused: a play tap while Playing; the voice paused at 11/30 s.
void paused(Rig& r) {
  playing(r);
  r.tap(435, r.player().playRow());
}
// Stopped: played to its end with repeat off.
void stopped(Rig& r) {
  r.open();
  r.playToStop();
}

TEST(Player, StartsOnOpenWhereverTheOpeningTapLands) {
  struct Case {
    const char* name;
    double x, y;    // The tap that opens the page.
    bool onBarRow;  // The tap's y is the bar's row instead.
    bool starts;
  };
  const std::vector<Case> cases = {
      {"away from every area", 369, 300, false, true},
      {"bar middle", 239, 0, true, true},
      {"bar left end", kBarLeft, 0, true, true},
      {"play button", 435, 530, false, true},
      {"repeat button", 45, 531, false, true},
      // The first frame finds no horizontal movement, and the release ends the drag first.
      {"pointer at x = 0", 0, 300, false, false},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    r.open(kTrack35, c.x, c.onBarRow ? r.y2 : c.y);
    ASSERT_TRUE(r.hasPlayer());
    EXPECT_EQ(r.player().loop, 0);
    if (c.starts) {
      check(r, voiceAt(1, 2 * kFrame));
    } else {
      check(r, noVoice(1));
    }
  }
}

TEST(Player, PauseAndResumeKeepTheSameVoice) {
  Rig r(trackFolder());
  playing(r);
  const platform::AudioHandle voice = r.player().snd;
  const double row = r.player().playRow();

  // The press sets play to 0; the next frame pauses.
  r.move(435, row);
  r.press();
  r.frames(1);
  check(r, voiceAt(0, 11 * kFrame));
  r.release();
  r.frames(5);
  check(r, voiceAt(0, 11 * kFrame, true));

  // The press finds the paused voice playing and starts none; the next frame resumes it.
  r.press();
  r.frames(1);
  check(r, voiceAt(1, 11 * kFrame, true));
  r.release();
  r.frames(1);
  check(r, voiceAt(1, 12 * kFrame));
  EXPECT_EQ(r.player().snd, voice);
}

TEST(Player, PlayAndRepeatAreasIncludeTheirEdges) {
  struct Area {
    const char* name;
    double playXo, playYo, loopXo, loopYo;  // Origin offsets the areas come from.
    platform::ImageManifest images;
  };
  const std::vector<Area> areas = {
      {"manifest images", 22, 22, 20, 20, playerImages()},
      {"other images", 30, 25, 25, 18, playerImages(60, 50, 50, 36)},
      {"images missing", 22, 22, 20, 20, platform::ImageManifest{}},
  };
  // A point is the button's origin plus multiples of its image's origin offsets plus pixels.
  struct Point {
    const char* name;
    bool play;  // The play button's area, else the repeat button's.
    double ux, px, uy, py;
    bool hits;
  };
  const std::vector<Point> points = {
      {"play left edge", true, -1, 0, 0, 0, true},
      {"play left of the left edge", true, -1, -0.01, 0, 0, false},
      {"play right of the image", true, 1, 75, 0, 0, true},
      {"play widened right edge", true, 1, 150, 0, 0, true},
      {"play past the widened edge", true, 1, 150.01, 0, 0, false},
      {"play top edge", true, 0, 0, -1, 0, true},
      {"play below the bottom edge", true, 0, 0, 1, 0.01, false},
      {"repeat left edge", false, -1, 0, 0, 0, true},
      {"repeat right edge", false, 1, 0, 0, 0, true},
      {"repeat past the right edge", false, 1, 0.01, 0, 0, false},
      {"repeat bottom edge", false, 0, 0, 1, 0, true},
      {"repeat above the top edge", false, 0, 0, -1, -0.01, false},
  };
  const std::string sounds = trackFolder();
  for (DisplayProfile profile : {DisplayProfile::Short, DisplayProfile::Tall}) {
    for (const auto& a : areas) {
      for (const auto& pt : points) {
        SCOPED_TRACE(std::string(profile == DisplayProfile::Short ? "short, " : "tall, ") + a.name +
                     ", " + pt.name);
        Rig r(sounds, profile, a.images);
        r.open();
        const double xo = pt.play ? a.playXo : a.loopXo;
        const double yo = pt.play ? a.playYo : a.loopYo;
        const double cx = pt.play ? 435 : 45;
        const double cy = pt.play ? r.player().playRow() : r.player().loopRow();
        r.tap(cx + pt.ux * xo + pt.px, cy + pt.uy * yo + pt.py);
        if (pt.play) {
          EXPECT_EQ(r.player().play, pt.hits ? 0 : 1);
          EXPECT_EQ(r.player().loop, 0);
        } else {
          EXPECT_EQ(r.player().loop, pt.hits ? 1 : 0);
          EXPECT_EQ(r.player().play, 1);
        }
      }
    }
  }
}

TEST(Player, ButtonRowsComeFromTheDisplayProfile) {
  struct Case {
    DisplayProfile profile;
    double playRow, loopRow;
  };
  const std::string sounds = trackFolder();
  for (const auto& c :
       {Case{DisplayProfile::Short, 568, 569}, Case{DisplayProfile::Tall, 530, 531}}) {
    Rig r(sounds, c.profile);
    r.open();
    EXPECT_EQ(r.player().playRow(), c.playRow);
    EXPECT_EQ(r.player().loopRow(), c.loopRow);
    EXPECT_EQ(r.player().x_bar, kBarLeft);
    EXPECT_EQ(r.player().y_bar, rowOf(c.profile));
  }
}

TEST(Player, BarTapsInEveryTransportState) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> setup;
    double tapSeconds;  // Where on the 3.5 s bar the tap lands.
    Expect after;       // After the tap's release frame.
  };
  const double half = 1.75;
  const std::vector<Case> cases = {
      {"playing, middle: the voice jumps there", playing, half, voiceAt(1, half + 2 * kFrame)},
      {"playing, left end: a new voice from 0", playing, 0, voiceAt(1, 2 * kFrame)},
      {"paused, middle: the paused voice moves", paused, half, voiceAt(0, half, true)},
      {"paused, left end: a new voice plays one frame, then pauses", paused, 0,
       voiceAt(0, kFrame, true)},
      {"stopped, middle: the start offset moves", stopped, half, noVoice(0, half)},
      {"stopped, left end: a new voice plays one frame, then pauses", stopped, 0,
       voiceAt(0, kFrame, true)},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    c.setup(r);
    r.tap(barX(c.tapSeconds, 3.5), r.y2);
    check(r, c.after);
    // The knob shows the position read this frame.
    const Player& pl = r.player();
    EXPECT_NEAR(pl.btn, kBarLeft + 180 * pl.position / 3.5, kTol);
  }
}

TEST(Player, SeekWhileStoppedThenPlayStartsThere) {
  Rig r(trackFolder());
  stopped(r);
  r.tap(barX(1.75, 3.5), r.y2);
  EXPECT_NEAR(r.player().position, 1.75, kTol);
  EXPECT_NEAR(r.player().btn, barX(1.75, 3.5), kTol);
  r.tap(435, r.player().playRow());
  check(r, voiceAt(1, 1.75 + 2 * kFrame, false, 1.75));
}

TEST(Player, BarTapsAndMovesOnTheBarEdges) {
  struct Case {
    const char* name;
    double dx, dy;  // From the bar's left end on its row.
    bool seeks;
  };
  const std::vector<Case> cases = {
      {"right end", 180, 0, true},
      {"past the right end", 180.01, 0, false},
      {"left of the left end", -0.01, 0, false},
      {"top edge", 90, -10.25, true},
      {"above the top edge", 90, -10.26, false},
      {"bottom edge", 90, 10.25, true},
      {"below the bottom edge", 90, 10.26, false},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    playing(r);
    r.move(kBarLeft + c.dx, r.y2 + c.dy);
    r.press();
    r.frames(1);
    EXPECT_EQ(r.player().a0, c.seeks ? 1 : 0);
    // A seek to the very end comes round to the start within the frame, as the voice repeats.
    const double expected = c.seeks ? std::fmod(3.5 * c.dx / 180 + kFrame, 3.5) : 11 * kFrame;
    ASSERT_EQ(r.audio.voices().size(), 1u);
    EXPECT_NEAR(r.audio.voices()[0].position, expected, kTol);
  }
}

TEST(Player, DragsFollowThePointerOneFrameLate) {
  // One frame of a drag: the pointer's move (if any) and button edges, then what the frame leaves:
  // the one voice's position (none: no voice), the knob (none: it follows the position), a0, play.
  struct Frame {
    std::optional<double> moveTo;
    bool press, release;
    std::optional<double> voiceAt;
    std::optional<double> btn;
    double a0, play;
  };
  const auto none = std::nullopt;
  struct Case {
    const char* name;
    bool repeat;
    std::vector<Frame> frames;
  };
  const double at239 = 1.75;  // Seconds at x = 239 on the 3.5 s bar.
  const std::vector<Case> cases = {
      {"seeks trail the knob and rest seeks nothing",
       false,
       {
           {239, true, false, at239 + kFrame, 239, 1, 1},
           // Seeks where the knob stood before this move.
           {257, false, false, at239 + kFrame, 257, 1, 1},
           // No movement: no seek, the voice plays on.
           {none, false, false, at239 + 2 * kFrame, 257, 1, 1},
           {275, false, false, 2.1 + kFrame, 275, 1, 1},
           // The knob's last place (2.45 s) is never sought.
           {none, false, true, 2.1 + 2 * kFrame, none, 0, 1},
       }},
      {"reaching the left end while moving restarts from 0 and ends the drag",
       false,
       {
           {239, true, false, at239 + kFrame, 239, 1, 1},
           {100, false, false, at239 + kFrame, kBarLeft, 1, 1},
           {90, false, false, kFrame, kBarLeft, 0, 1},
           // Still held, but no longer dragging.
           {200, false, false, 2 * kFrame, none, 0, 1},
       }},
      {"a reading in the last second stops the track even with repeat on",
       true,
       {
           {barX(3.2, 3.5), true, false, 3.2 + kFrame, barX(3.2, 3.5), 1, 1},
           {none, false, false, none, barX(3.2, 3.5), 0, 0},
       }},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    r.open();
    if (c.repeat) r.tap(45, r.player().loopRow());
    int n = 0;
    for (const auto& f : c.frames) {
      SCOPED_TRACE("frame " + std::to_string(++n));
      if (f.moveTo) r.move(*f.moveTo, r.y2);
      if (f.press) r.press();
      if (f.release) r.release();
      r.frames(1);
      const Player& pl = r.player();
      const auto voices = r.audio.voices();
      if (f.voiceAt) {
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].position, *f.voiceAt, kTol);
      } else {
        EXPECT_TRUE(voices.empty());
      }
      EXPECT_NEAR(pl.btn, f.btn ? *f.btn : kBarLeft + 180 * pl.position / 3.5, kTol);
      EXPECT_EQ(pl.a0, f.a0);
      EXPECT_EQ(pl.play, f.play);
    }
  }
}

TEST(Player, EndOfTrack) {
  struct Case {
    const char* name;
    int track;
    double length;
    bool repeat;
    // A bar tap (press frame, seconds into the track) after the opening, or none.
    std::optional<std::pair<int, double>> seek;
    // The frame whose transport stops the track, or 0 for none within 400 frames.
    int stopFrame;
  };
  // Opening presses in frame 1, so the reading of frame k is (k - 1) / 30 s, and the stop comes in
  // the frame after the first reading with the same whole seconds as the length.
  const std::vector<Case> cases = {
      {"3.5 s, repeat off: read at 3.0 s in frame 91", kTrack35, 3.5, false, {}, 92},
      {"3.5 s, repeat on: plays on", kTrack35, 3.5, true, {}, 0},
      // Its reading in frame 91 stands at the end, or has come round to 0.
      {"3.0 s, repeat off: stops at its end", kTrack30, 3.0, false, {}, 92},
      {"3.0 s, repeat on: plays on", kTrack30, 3.0, true, {}, 0},
      // From 1.49 s, frame 48 reads 2.99 s and frame 49 has come round to 0.013 s, so no reading
      // falls in [3, 3.01].
      {"3.01 s, repeat off, no reading in the last partial second", kTrack301, 3.01, false,
       std::pair{3, 1.49}, 50},
      // Frame 71 reads 2.33 s and seeks back to 0.5 s: that is no end. Frame 146 reads 3.0 s.
      {"3.5 s, repeat off, a seek backwards is no end", kTrack35, 3.5, false, std::pair{71, 0.5},
       147},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    r.open(c.track);
    if (c.repeat) r.tap(45, r.player().loopRow());
    int stopAt = 0;
    while (r.rt->frameCount() < 400 && stopAt == 0) {
      const std::int64_t next = r.rt->frameCount() + 1;
      if (c.seek && next == c.seek->first) {
        r.move(barX(c.seek->second, c.length), r.y2);
        r.press();
      } else if (c.seek && next == c.seek->first + 1) {
        r.release();
      }
      r.frames(1);
      if (r.player().play == 0) stopAt = static_cast<int>(r.rt->frameCount());
    }
    EXPECT_EQ(stopAt, c.stopFrame);
    if (stopAt == 0) {
      ASSERT_EQ(r.audio.voices().size(), 1u);
      continue;
    }
    // Stopped, with the offset reset: the elapsed text reads 00:00 and the played part is empty.
    check(r, noVoice(0));
    EXPECT_EQ(r.player().position, 0);
    const auto& calls = r.graphics.lastFrame();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(std::get<RectCall>(calls[1]).x2, kBarLeft);
    EXPECT_EQ(std::get<TextCall>(calls[3]).text, "00:00");
    // It stays stopped.
    r.frames(3);
    check(r, noVoice(0));
  }
}

TEST(Player, RemovalStopsTheTrackAndANewPlayerStartsFromZero) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> setup;
  };
  const std::vector<Case> cases = {
      {"removed while playing after a seek",
       [](Rig& r) {
         playing(r);
         r.tap(barX(1.75, 3.5), r.y2);
       }},
      {"removed while stopped with the start offset moved",
       [](Rig& r) {
         stopped(r);
         r.tap(barX(1.75, 3.5), r.y2);
         ASSERT_NEAR(r.offset(), 1.75, kTol);
       }},
      {"removed while paused", paused},
  };
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    c.setup(r);
    r.rt->remove(r.player());
    EXPECT_FALSE(r.hasPlayer());
    EXPECT_TRUE(r.audio.voices().empty());
    EXPECT_TRUE(r.audio.startOffsets().empty());
    r.frames(3);
    EXPECT_TRUE(r.audio.voices().empty());
    r.open();
    check(r, voiceAt(1, 2 * kFrame));
  }
}

TEST(TimeText, MinutesAndSecondsAreCutNeverRounded) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "00:00"},
      {0.99, "00:00"},
      {59.9, "00:59"},
      {60, "01:00"},
      {75.6, "01:15"},
      {599.999, "09:59"},
      {600, "10:00"},
      {3599.5, "59:59"},
      {5999.99, "99:59"},
      {6000, "100:00"},
      {60039.2, "1000:39"},
      // Not a time: counts as 0.
      {-3, "00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "00:00"},
      {std::numeric_limits<double>::infinity(), "00:00"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(timeText(seconds), text) << seconds;
  }
}

TEST(Player, DrawsBarTimesKnobAndButtonsInOrder) {
  const std::string sounds = trackFolder(true);
  for (DisplayProfile profile : {DisplayProfile::Short, DisplayProfile::Tall}) {
    SCOPED_TRACE(profile == DisplayProfile::Short ? "short" : "tall");
    Rig r(sounds, profile);
    r.open(kTrackLong);
    r.frames(40);
    const Player& pl = r.player();
    const double y = r.y2;
    // Frame 42 reads 41/30 s.
    const double knob = kBarLeft + 180 * (41 * kFrame) / 59.9;
    ASSERT_NEAR(pl.btn, knob, kTol);

    const auto& calls = r.graphics.lastFrame();
    ASSERT_EQ(calls.size(), 7u);
    const auto& bar = std::get<RectCall>(calls[0]);
    EXPECT_EQ(bar.rgb, (platform::Rgb{205, 205, 205}));
    EXPECT_EQ(bar.alpha, 1);
    EXPECT_EQ(bar.x1, 149);
    EXPECT_EQ(bar.y1, y - 0.25);
    EXPECT_EQ(bar.x2, 329);
    EXPECT_EQ(bar.y2, y + 0.25);
    const auto& played = std::get<RectCall>(calls[1]);
    EXPECT_EQ(played.rgb, (platform::Rgb{255, 84, 0}));
    EXPECT_EQ(played.x1, 149);
    EXPECT_EQ(played.y1, y - 0.25);
    EXPECT_NEAR(played.x2, knob, kTol);
    EXPECT_EQ(played.y2, y + 0.25);

    struct Text {
      double x;
      const char* text;
      platform::Rgb rgb;
    };
    const Text texts[] = {{339, "00:59", {128, 128, 128}}, {99, "00:01", {255, 84, 0}}};
    for (int i = 0; i < 2; ++i) {
      const auto& t = std::get<TextCall>(calls[static_cast<std::size_t>(2 + i)]);
      EXPECT_EQ(t.x, texts[i].x);
      EXPECT_EQ(t.y, y);
      EXPECT_EQ(t.text, texts[i].text);
      EXPECT_EQ(t.rgb, texts[i].rgb);
      EXPECT_EQ(t.font, "font0");
      EXPECT_EQ(t.valign, platform::VAlign::Middle);
      EXPECT_EQ(t.halign, platform::HAlign::Left);
    }

    const auto& knobCall = std::get<ImageCall>(calls[4]);
    EXPECT_EQ(knobCall.image, "spr_button");
    EXPECT_EQ(knobCall.frame, 0);
    EXPECT_NEAR(knobCall.x, knob, kTol);
    EXPECT_EQ(knobCall.y, y);
    const auto& playCall = std::get<ImageCall>(calls[5]);
    EXPECT_EQ(playCall.image, "spr_play");
    EXPECT_EQ(playCall.frame, 1);
    EXPECT_EQ(playCall.x, 435);
    EXPECT_EQ(playCall.y, pl.playRow());
    const auto& loopCall = std::get<ImageCall>(calls[6]);
    EXPECT_EQ(loopCall.image, "spr_loop");
    EXPECT_EQ(loopCall.frame, 0);
    EXPECT_EQ(loopCall.x, 45);
    EXPECT_EQ(loopCall.y, pl.loopRow());

    // The drawing state is restored for whatever draws next.
    EXPECT_EQ(r.rt->gfx().colour(), (platform::Rgb{0, 0, 0}));
    EXPECT_EQ(r.rt->gfx().valign(), platform::VAlign::Top);
    EXPECT_EQ(r.rt->gfx().font(), engine::DrawContext::kDefaultFont);
  }
}

TEST(Player, ButtonFramesShowAPressOneFrameLate) {
  Rig r(trackFolder());
  r.open();
  auto frames = [&] {
    const auto& calls = r.graphics.lastFrame();
    return std::pair{std::get<ImageCall>(calls.at(5)).frame,
                     std::get<ImageCall>(calls.at(6)).frame};
  };
  EXPECT_EQ(frames(), (std::pair{1, 0}));
  r.move(435, r.player().playRow());
  r.press();
  r.frames(1);
  EXPECT_EQ(frames(), (std::pair{1, 0}));
  r.release();
  r.frames(1);
  EXPECT_EQ(frames(), (std::pair{0, 0}));
  r.move(45, r.player().loopRow());
  r.press();
  r.frames(1);
  EXPECT_EQ(frames(), (std::pair{0, 0}));
  r.release();
  r.frames(1);
  EXPECT_EQ(frames(), (std::pair{0, 1}));
}

TEST(Player, DrawsNothingBeforeItsFirstFrameHandler) {
  Rig r(trackFolder());
  r.rt->create("step_opener", 0, 0);
  r.frames(1);
  ASSERT_TRUE(r.hasPlayer());
  EXPECT_TRUE(r.graphics.lastFrame().empty());
  r.frames(1);
  EXPECT_EQ(r.graphics.lastFrame().size(), 7u);
}

TEST(Player, DumpsEveryFieldAndNeverANaN) {
  struct Case {
    const char* name;
    int track;
    std::function<void(Rig&)> then;
    const char* snd;
  };
  const std::vector<Case> cases = {
      {"playing", kTrack35, [](Rig&) {}, "voice"},
      {"stopped at the end", kTrack35, [](Rig& r) { r.playToStop(); }, "sound"},
      // Length 0: the knob rests at the bar's left end and nothing divides by zero.
      {"missing track", kMissing, [](Rig& r) { r.frames(5); }, "sound"},
      // Every target is 0 without a length, so a bar tap starts a silent voice, paused next frame.
      {"missing track, bar taps", kMissing,
       [](Rig& r) {
         r.tap(239, r.y2);
         r.move(300, r.y2);
         r.press();
         r.frames(1);
         r.move(310, r.y2);
         r.frames(1);
       },
       "voice"},
  };
  const std::vector<std::string> keys = {"current",
                                         "play",
                                         "loop",
                                         "a0",
                                         "btn",
                                         "p",
                                         "x_bar",
                                         "y_bar",
                                         "position",
                                         "length",
                                         "img_play",
                                         "img_loop",
                                         "mouse_xprevious",
                                         "mouse_yprevious",
                                         "mouse_hspeed",
                                         "size_bar_x",
                                         "size_bar_y",
                                         "snd"};
  const std::string sounds = trackFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(sounds);
    r.open(c.track);
    c.then(r);
    const Player& pl = r.player();
    EXPECT_STREQ(pl.dumpGroup(), "players");
    const nlohmann::json fields = pl.dumpFields();
    ASSERT_EQ(fields.size(), keys.size());
    for (const auto& key : keys) {
      ASSERT_TRUE(fields.contains(key)) << key;
      if (key == "snd") continue;
      ASSERT_TRUE(fields[key].is_number()) << key;
      EXPECT_TRUE(std::isfinite(fields[key].get<double>())) << key;
    }
    EXPECT_EQ(fields["snd"], c.snd);
    EXPECT_EQ(fields["current"], c.track);
    EXPECT_EQ(fields["x_bar"], kBarLeft);
    EXPECT_EQ(fields["size_bar_x"], 180);
    EXPECT_EQ(fields["size_bar_y"], 0.25);
    if (c.track == kMissing) {
      EXPECT_EQ(fields["length"], 0);
      EXPECT_EQ(fields["btn"], kBarLeft);
      EXPECT_FALSE(r.log.lines().empty());
    }
  }
}

TEST(PlayerKinds, FiftyNamesOneKindEachWithItsTrack) {
  const std::vector<std::pair<int, const char*>> names = {
      {0, "oPlayer_Minimalist1"},   {11, "oPlayer_Minimalist12"}, {39, "oPlayer_Minimalist40"},
      {40, "oPlayer_Minimalist1e"}, {42, "oPlayer_Minimalist3e"}, {49, "oPlayer_Minimalist10e"},
  };
  for (const auto& [track, name] : names) EXPECT_EQ(playerKind(track), name);

  Rig r(trackFolder());
  int players = 0;
  for (const auto& [name, info] : r.kinds.all()) {
    if (name.rfind("oPlayer_Minimalist", 0) != 0) continue;
    ++players;
    EXPECT_EQ(info.depth, -10000) << name;
    EXPECT_TRUE(info.image.empty()) << name;
  }
  EXPECT_EQ(players, 50);
  for (int track = 0; track < 50; ++track) {
    auto* e = r.rt->create(playerKind(track), 369, r.y2);
    EXPECT_EQ(dynamic_cast<Player&>(*e).current, track);
    r.rt->remove(*e);
  }

  for (int bad : {-1, 50}) {
    try {
      playerKind(bad);
      ADD_FAILURE() << "track " << bad << " has a player";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("track " + std::to_string(bad)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pelvanis::playback
