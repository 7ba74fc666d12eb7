// Mouse and touch events turned into pointer state.
#include "platform/sdl/pointer_input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/demo_ads.hpp"
#include "tests/platform/events.hpp"

namespace pelvanis::platform::sdl {
namespace {

// An output size in pixels, and how many pixels a window point is.
struct Output {
  int width, height;
  double pixelsPerPoint;
};

struct Case {
  const char* name;
  Output output;
  std::vector<SDL_Event> events;
  PointerState expected;
};

TEST(PointerTracker, MapsMouseAndTouchIntoTheViewWithEdges) {
  const Case cases[] = {
      {"click within one frame",
       Output{480, 800, 1},
       {mouseButton(SDL_MOUSEBUTTONDOWN, 240, 400), mouseButton(SDL_MOUSEBUTTONUP, 240, 400)},
       {240, 400, true, true, false}},
      {"press and hold",
       Output{480, 800, 1},
       {mouseMotion(10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)},
       {100, 200, true, false, true}},
      {"mouse in a wide window's margin-offset view",
       Output{1024, 768, 1},
       {mouseButton(SDL_MOUSEBUTTONDOWN, 512, 384)},
       {240, 300, true, false, true}},
      {"mouse on a high-density display: points, not pixels",
       Output{960, 1600, 2},
       {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)},
       {100, 100, true, false, true}},
      {"tap with a finger",
       Output{1024, 768, 1},
       {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
       {240, 300, true, true, false}},
      {"drag with a finger",
       Output{480, 800, 1},
       {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)},
       {360, 400, true, false, true}},
      {"touch's mouse copies are ignored",
       Output{480, 800, 1},
       {mouseButton(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(70, 80, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 50, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {0, 0, false, false, false}},
      {"a second finger neither moves nor lifts the first",
       Output{480, 800, 1},
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
        finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), finger(SDL_FINGERUP, 2, 0.2f, 0.2f)},
       {240, 400, true, false, true}},
      {"right button is not the primary",
       Output{480, 800, 1},
       {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT)},
       {0, 0, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerTracker tracker;
    const ViewMapping m = ViewMapping::forOutput(c.output.width, c.output.height);
    for (const SDL_Event& e : c.events)
      tracker.handle(e, m, c.output.pixelsPerPoint, c.output.pixelsPerPoint);
    const PointerState s = tracker.take();
    EXPECT_NEAR(s.x, c.expected.x, 1e-4);
    EXPECT_NEAR(s.y, c.expected.y, 1e-4);
    EXPECT_EQ(s.pressed, c.expected.pressed);
    EXPECT_EQ(s.released, c.expected.released);
    EXPECT_EQ(s.down, c.expected.down);
  }
}

TEST(PointerTracker, EdgesAreTakenOnce) {
  PointerTracker tracker;
  const ViewMapping m = ViewMapping::forOutput(480, 800);
  tracker.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), m);
  EXPECT_TRUE(tracker.take().pressed);
  const PointerState held = tracker.take();
  EXPECT_FALSE(held.pressed);
  EXPECT_TRUE(held.down);
}

TEST(PointerTracker, ShownInterstitialTakesThePressesAndTheAppSeesNone) {
  double now = 0;
  DemoAds ads([&] { return now; });
  ads.loadInterstitial();
  now = 2;
  ads.showInterstitial();
  ASSERT_TRUE(ads.interstitialShowing());
  PointerTracker tracker(&ads);
  const ViewMapping m = ViewMapping::forOutput(480, 800);
  const PixelRect close = DemoAds::cardLayout(m).close;

  // A tap on the card itself: nothing for the app, and the card stays.
  tracker.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 400), m);
  tracker.handle(mouseButton(SDL_MOUSEBUTTONUP, 240, 400), m);
  PointerState s = tracker.take();
  EXPECT_FALSE(s.pressed || s.released || s.down);
  EXPECT_TRUE(ads.interstitialShowing());

  // The close button dismisses it; the release of that press is not the app's either.
  tracker.handle(mouseButton(SDL_MOUSEBUTTONDOWN, close.x + close.w / 2, close.y + close.h / 2), m);
  EXPECT_FALSE(ads.interstitialShowing());
  tracker.handle(mouseButton(SDL_MOUSEBUTTONUP, close.x + close.w / 2, close.y + close.h / 2), m);
  s = tracker.take();
  EXPECT_FALSE(s.pressed || s.released || s.down);

  // Then the app has its pointer back.
  tracker.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 240, 400), m);
  s = tracker.take();
  EXPECT_TRUE(s.pressed);
  EXPECT_NEAR(s.y, 400, 1e-9);
}

}  // namespace
}  // namespace pelvanis::platform::sdl
