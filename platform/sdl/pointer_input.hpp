// Turns SDL's mouse and touch events into the app's pointer state in view units.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input.hpp"
#include "platform/sdl/view.hpp"

namespace pelvanis::platform::sdl {

class DemoAds;

// Follows the left mouse button and the first finger down; edges add up until taken, so a press and
// a release between two frames both show. While the demo interstitial shows, presses go to it and
// the app sees no edges.
class PointerTracker {
 public:
  // `ads` may be null; it must outlive the tracker.
  explicit PointerTracker(DemoAds* ads = nullptr) : ads_(ads) {}

  // `mapping` is the output's; mouse coordinates are in window points, which are
  // `pixelsPerPoint` output pixels each on a high-density display.
  void handle(const SDL_Event& event, const ViewMapping& mapping, double pixelsPerPointX = 1,
              double pixelsPerPointY = 1);
  // The state since the last call; clears the edges.
  PointerState take();

 private:
  void down(double px, double py, const ViewMapping& mapping);
  void up();
  void move(double px, double py, const ViewMapping& mapping);
  bool adShowing() const;

  DemoAds* ads_;
  double x_ = 0;
  double y_ = 0;
  bool down_ = false;
  bool pressed_ = false;
  bool released_ = false;
  // The press that closed the interstitial: its release is not the app's.
  bool swallowRelease_ = false;
  std::optional<SDL_FingerID> finger_;
};

}  // namespace pelvanis::platform::sdl
