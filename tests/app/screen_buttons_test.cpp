// Tests of the screen buttons and the wake lock, on the whole app over the headless backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless_app.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::app {
namespace {

// A manifest where every screen button is a 40×40 box at its origin.
std::string buttonImages() {
  const std::filesystem::path dir = std::filesystem::path(PELVANIS_TEST_BINARY_DIR) / "button_images";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "manifest.json") << R"({"images": {
    "object34": {"width": 40, "height": 40, "frames": ["b.png"]},
    "object250": {"width": 40, "height": 40, "frames": ["b.png"]},
    "object256": {"width": 40, "height": 40, "frames": ["b.png"]},
    "o_main": {"width": 40, "height": 40, "frames": ["b.png"]}}})";
  return dir.string();
}

HeadlessSetup setup(platform::Os os = platform::Os::Linux) {
  HeadlessSetup s;
  s.os = os;
  s.imageDir = buttonImages();
  s.soundDir = testing::makeTrackFolder("buttons", {{0, 2.5}});
  return s;
}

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
      {"o_main", "cover", "rm_main", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    HeadlessApp app(setup());
    app.runtime().gotoScreen(c.from);
    app.frames(1);
    ASSERT_EQ(app.runtime().screen(), c.from);
    // Below every starting element of the three screens.
    app.runtime().create(c.kind, 5, 700);
    app.audio().start(platform::AudioHandle::sound(0), 0, true);

    app.move(15, 710);
    app.press();
    app.frames(1);
    // The frame that took the press still drew the old screen; the new one opened after it.
    const auto& drawn = app.graphics().lastFrame();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(std::get<platform::ImageCall>(drawn.front()).image, std::string("bg_") + c.from);
    EXPECT_EQ(app.runtime().screen(), c.to);
    EXPECT_EQ(app.audio().voices().empty(), c.stopsAudio);
  }
}

TEST(ScreenButtons, LeavingTheListWithNothingPlayingStillLandsOnTheExitScreen) {
  HeadlessApp app(setup());
  app.runtime().create("object34", 432, 0);
  app.tap(440, 10);
  EXPECT_EQ(app.runtime().screen(), "room3");
  EXPECT_TRUE(app.audio().voices().empty());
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
      {platform::Os::Android, "object256", false}, {platform::Os::Ios, "o_main", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(platform::osName(c.os)) + " " + c.kind);
    HeadlessApp app(setup(c.os));
    app.runtime().gotoScreen("room3");
    app.frames(1);
    app.runtime().create(c.kind, 5, 700);
    EXPECT_FALSE(app.phone().wakeLock());
    app.frames(1);
    EXPECT_EQ(app.phone().wakeLock(), c.held);
  }
}

}  // namespace
}  // namespace pelvanis::app
