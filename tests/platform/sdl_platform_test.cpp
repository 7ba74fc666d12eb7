// The real SDL backend, opened on SDL's dummy video driver.
#include "platform/sdl/sdl_platform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/platform/events.hpp"

namespace pelvanis::platform::sdl {
namespace {

TEST(SdlPlatform, OpensDrawsAFrameAndTakesInput) {
  ImageManifest images;
  std::string error;
  ASSERT_TRUE(images.parse(
      R"({"images": {"knob": {"width": 30, "height": 30, "frames": ["missing.png"]}}})",
      PELVANIS_TEST_BINARY_DIR, error));
  SdlOptions options;
  options.width = 480;
  options.height = 800;
  options.images = &images;
  auto sdl = SdlPlatform::open(options, error);
  ASSERT_TRUE(sdl) << error;

  const DisplayMetrics m = sdl->display().metrics();
  EXPECT_EQ(m.width, 480);
  EXPECT_EQ(m.height, 800);
  EXPECT_GT(m.vdpi, 0);
  EXPECT_EQ(sdl->phone().os(), Os::Linux);

  for (int frame = 0; frame < 3; ++frame) {
    Graphics& g = sdl->graphics();
    g.beginFrame(Rgb{10, 20, 30});
    g.draw(RectCall{0, 0, 480, 800, Rgb{200, 230, 255}, 1});
    g.draw(TextCall{240, 100, "Pelvanis", Rgb{0, 0, 0}, "default", VAlign::Top, HAlign::Center});
    g.draw(ImageCall{"knob", 0, 100, 300});
    g.draw(ImageCall{"unknown", 0, 200, 300});
    g.endFrame();
  }

  SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 240, 400);
  SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, 240, 400);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  const PointerState s = sdl->input().poll();
  EXPECT_TRUE(s.pressed);
  EXPECT_TRUE(s.released);
  EXPECT_NEAR(s.x, 240, 1e-9);
  EXPECT_NEAR(s.y, 400, 1e-9);
  EXPECT_FALSE(sdl->input().poll().pressed);

  sdl->phone().share("https://example.org/song");
  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "https://example.org/song");
  SDL_free(clip);
  // The note is drawn over the next frame without trouble.
  sdl->graphics().beginFrame(Rgb{});
  sdl->graphics().endFrame();

  EXPECT_FALSE(sdl->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  sdl->input().poll();
  EXPECT_TRUE(sdl->quitRequested());
}

TEST(SdlPlatform, OsOverrideAndBadSize) {
  SdlOptions options;
  options.os = Os::Android;
  std::string error;
  auto sdl = SdlPlatform::open(options, error);
  ASSERT_TRUE(sdl) << error;
  EXPECT_EQ(sdl->phone().os(), Os::Android);
  sdl.reset();

  options.width = 0;
  EXPECT_FALSE(SdlPlatform::open(options, error));
  EXPECT_NE(error.find("0x800"), std::string::npos) << error;
}

}  // namespace
}  // namespace pelvanis::platform::sdl
