// Mouse and touch events to pointer state.
#include "platform/sdl/pointer_input.hpp"

#include "platform/sdl/demo_ads.hpp"

namespace pelvanis::platform::sdl {

bool PointerTracker::adShowing() const { return ads_ && ads_->interstitialShowing(); }

void PointerTracker::handle(const SDL_Event& e, const ViewMapping& mapping, double pixelsPerPointX,
                            double pixelsPerPointY) {
  switch (e.type) {
    // SDL also reports every touch as a mouse event; those copies would double the edges.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        down(e.button.x * pixelsPerPointX, e.button.y * pixelsPerPointY, mapping);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) up();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        move(e.motion.x * pixelsPerPointX, e.motion.y * pixelsPerPointY, mapping);
      }
      break;
    // Finger coordinates are fractions of the window.
    case SDL_FINGERDOWN:
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        down(e.tfinger.x * mapping.outputWidth, e.tfinger.y * mapping.outputHeight, mapping);
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId) {
        move(e.tfinger.x * mapping.outputWidth, e.tfinger.y * mapping.outputHeight, mapping);
      }
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        move(e.tfinger.x * mapping.outputWidth, e.tfinger.y * mapping.outputHeight, mapping);
        finger_.reset();
        up();
      }
      break;
    default:
      break;
  }
}

void PointerTracker::down(double px, double py, const ViewMapping& mapping) {
  if (adShowing()) {
    ads_->pressAt(px, py);
    swallowRelease_ = true;
    return;
  }
  move(px, py, mapping);
  if (!down_) {
    down_ = true;
    pressed_ = true;
  }
}

void PointerTracker::up() {
  if (swallowRelease_ || adShowing()) {
    swallowRelease_ = false;
    down_ = false;
    return;
  }
  if (down_) {
    down_ = false;
    released_ = true;
  }
}

void PointerTracker::move(double px, double py, const ViewMapping& mapping) {
  if (adShowing()) return;
  x_ = mapping.toViewX(px);
  y_ = mapping.toViewY(py);
}

PointerState PointerTracker::take() {
  PointerState s;
  s.x = x_;
  s.y = y_;
  s.pressed = pressed_;
  s.released = released_;
  s.down = down_;
  pressed_ = false;
  released_ = false;
  return s;
}

}  // namespace pelvanis::platform::sdl
