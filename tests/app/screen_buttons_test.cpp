// Tests of the screen buttons and the wake lock, on bare screens over the headless backend.
#include "screens/screen_buttons.hpp"

#include <gtest/gtest.h>

#include "audio/audio_system.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::screens {
namespace {

// The three screens with nothing on them, so only the button under test acts.
struct Bare : platform::headless::Backends {
  explicit Bare(platform::Os os = platform::Os::Linux)
      : Backends({480, 800, 160}, os), audio(testing::makeTrackFolder("buttons", {{0, 2.5}}), log) {
    registerScreenButtons(kinds);
    for (const char* kind : {"object34", "object250", "object256", "o_main"}) {
      images.add(kind, platform::ImageInfo{40, 40, 0, 0, {"b.png"}});
    }
    rt = std::make_unique<engine::Runtime>(
        engine::Services{graphics, input, display, phone, ads, log, audio}, kinds, images,
        engine::RuntimeOptions{.pullAudio = true});
    for (const char* name : {"cover", "rm_main", "room3"}) {
      rt->addScreen({name, std::string("bg_") + name, {}, {}});
    }
  }

  audio::AudioSystem audio;
  platform::ImageManifest images;
  engine::KindRegistry kinds;
  std::unique_ptr<engine::Runtime> rt;
};

TEST(ScreenButtons, ChangeTheScreenAtTheEndOfTheFrame) {
  struct Case {
    const char* kind;
    const char* from;
    const char* to;
    bool stopsAudio;
  };
  const std::vector<Case> cases = {
      {"object34", "rm_main", "room3", true},
      {"object250", "room3", "cover", true},
      {"object256", "cover", "rm_main", false},
      {"o_main", "room3", "rm_main", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Bare w;
    w.rt->start(c.from);
    w.rt->create(c.kind, 100, 100);
    w.audio.start(platform::AudioHandle::sound(0), 0, true);
    w.input.move(100, 140);  // The press area's edge counts.
    w.input.press();
    w.rt->frame();
    // The frame that took the press still drew the old screen; the new one opened after it.
    const auto& drawn = w.graphics.lastFrame();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(std::get<platform::ImageCall>(drawn.front()).image, std::string("bg_") + c.from);
    EXPECT_EQ(w.rt->screen(), c.to);
    EXPECT_EQ(w.rt->count(c.kind), 0);
    EXPECT_EQ(w.audio.voices().empty(), c.stopsAudio);
  }
}

TEST(ScreenButtons, LeavingTheListWithNothingPlayingStillLandsOnTheExitScreen) {
  Bare w;
  w.rt->start("cover");
  w.rt->create("object34", 432, 0);
  w.input.move(440, 10);
  w.input.press();
  w.rt->frame();
  EXPECT_EQ(w.rt->screen(), "room3");
  EXPECT_TRUE(w.audio.voices().empty());
}

TEST(WakeLock, HeldOnPhonesOnly) {
  struct Case {
    platform::Os os;
    const char* kind;
    bool held;
  };
  const std::vector<Case> cases = {
      {platform::Os::Android, "object34", true}, {platform::Os::Ios, "object250", true},
      {platform::Os::Linux, "object34", false},  {platform::Os::Windows, "object250", false},
      {platform::Os::Macos, "object34", false},  {platform::Os::Android, "object256", false},
      {platform::Os::Ios, "o_main", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(platform::osName(c.os)) + " " + c.kind);
    Bare w(c.os);
    w.rt->start("cover");
    w.rt->create(c.kind, 300, 300);
    EXPECT_FALSE(w.phone.wakeLock());
    w.rt->frame();
    EXPECT_EQ(w.phone.wakeLock(), c.held);
  }
}

}  // namespace
}  // namespace pelvanis::screens
