// The view mapping and pixel snapping.
#include "platform/sdl/view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelvanis::platform::sdl {

namespace {

// Far beyond any display, yet safely inside int after adding a width.
constexpr double kPixelLimit = 1e7;

}  // namespace

ViewMapping ViewMapping::forOutput(int width, int height) {
  ViewMapping m;
  // A minimised window can report 0; a one-pixel output keeps every division finite.
  m.outputWidth = std::max(width, 1);
  m.outputHeight = std::max(height, 1);
  m.scale = std::min(m.outputWidth / kViewWidth, m.outputHeight / kMinViewHeight);
  m.offsetX = (m.outputWidth - kViewWidth * m.scale) / 2;
  m.offsetY = 0;
  m.viewHeight = m.outputHeight / m.scale;
  return m;
}

PixelRect ViewMapping::viewArea() const {
  const int left = roundPixel(offsetX);
  const int right = roundPixel(offsetX + kViewWidth * scale);
  return {left, 0, right - left, outputHeight};
}

int roundPixel(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::floor(std::clamp(v, -kPixelLimit, kPixelLimit) + 0.5));
}

std::optional<PixelSpan> snapSpan(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b) || a == b) return std::nullopt;
  if (a > b) std::swap(a, b);
  int start = roundPixel(a);
  int end = roundPixel(b);
  if (end == start) {
    // Thinner than a pixel: the pixel that holds the span's middle.
    start = static_cast<int>(std::floor(std::clamp((a + b) / 2, -kPixelLimit, kPixelLimit)));
    end = start + 1;
  }
  return PixelSpan{start, end - start};
}

std::optional<PixelRect> snapRect(const ViewMapping& mapping, double x1, double y1, double x2,
                                  double y2) {
  const auto xs = snapSpan(mapping.toPixelX(x1), mapping.toPixelX(x2));
  const auto ys = snapSpan(mapping.toPixelY(y1), mapping.toPixelY(y2));
  if (!xs || !ys) return std::nullopt;
  return PixelRect{xs->start, ys->start, xs->length, ys->length};
}

}  // namespace pelvanis::platform::sdl
