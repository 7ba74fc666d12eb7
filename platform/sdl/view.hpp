// The view mapping between view units and output pixels, and the snapping of rectangles to pixels.
#pragma once

#include <optional>

namespace pelvanis::platform::sdl {

// A rectangle of whole output pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The view is 480 units wide and at least 600 high, scaled uniformly into the output, centred
// across and anchored at the top.
struct ViewMapping {
  static constexpr double kViewWidth = 480;
  static constexpr double kMinViewHeight = 600;

  int outputWidth = 480;
  int outputHeight = 800;
  double scale = 1;
  double offsetX = 0;
  double offsetY = 0;
  double viewHeight = 800;

  static ViewMapping forOutput(int width, int height);

  double toPixelX(double x) const { return offsetX + x * scale; }
  double toPixelY(double y) const { return offsetY + y * scale; }
  double toViewX(double px) const { return (px - offsetX) / scale; }
  double toViewY(double py) const { return (py - offsetY) / scale; }

  // The output pixels the view covers; the rest is margin.
  PixelRect viewArea() const;
};

// A run of whole pixels: the first and the count.
struct PixelSpan {
  int start = 0;
  int length = 0;
  friend bool operator==(const PixelSpan&, const PixelSpan&) = default;
};

// Snaps the span from `a` to `b` (output pixel coordinates, either order) to whole pixels: both
// edges round to the nearest pixel boundary, so neighbouring spans neither overlap nor leave gaps,
// and a span thinner than a pixel still covers exactly one. An empty span (a == b) covers nothing.
std::optional<PixelSpan> snapSpan(double a, double b);

// Snaps a rectangle given in view units to output pixels; nothing when it has no width or height.
std::optional<PixelRect> snapRect(const ViewMapping& mapping, double x1, double y1, double x2,
                                  double y2);

// Rounds an output pixel coordinate to the nearest whole pixel, clamped to a safe range.
int roundPixel(double v);

}  // namespace pelvanis::platform::sdl
