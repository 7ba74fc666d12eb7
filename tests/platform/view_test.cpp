// The view mapping and the snapping of rectangles to whole pixels.
#include "platform/sdl/view.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pelvanis::platform::sdl {
namespace {

struct MappingCase {
  int width, height;
  double scale, offsetX, viewHeight;
};

TEST(ViewMapping, ScalesUniformlyCentresAcrossAndAnchorsAtTheTop) {
  const MappingCase cases[] = {
      // The phone the app was made for.
      {480, 800, 1, 0, 800},
      // Twice the density.
      {960, 1600, 2, 0, 800},
      // Taller than the view: more view height.
      {360, 640, 0.75, 0, 853.333},
      // Exactly the smallest view.
      {480, 600, 1, 0, 600},
      // Wide: margins left and right.
      {1024, 768, 1.28, 204.8, 600},
      {2000, 600, 1, 760, 600},
      // A minimised window still maps finitely.
      {0, 0, 1.0 / 600, 0.1, 600},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ViewMapping m = ViewMapping::forOutput(c.width, c.height);
    EXPECT_NEAR(m.scale, c.scale, 1e-9);
    EXPECT_NEAR(m.offsetX, c.offsetX, 1e-9);
    EXPECT_EQ(m.offsetY, 0);
    EXPECT_NEAR(m.viewHeight, c.viewHeight, 1e-3);
  }
}

TEST(ViewMapping, MapsPixelsBackToViewUnits) {
  for (auto [w, h] : {std::pair{480, 800}, {1024, 768}, {1440, 2960}, {300, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ViewMapping m = ViewMapping::forOutput(w, h);
    // The middle of the view's width, 300 units down, wherever the view sits in the output.
    const double px = m.offsetX + 240 * m.scale;
    const double py = 300 * m.scale;
    EXPECT_NEAR(m.toViewX(px), 240, 1e-9);
    EXPECT_NEAR(m.toViewY(py), 300, 1e-9);
    EXPECT_NEAR(m.toPixelX(m.toViewX(17)), 17, 1e-9);
  }
}

TEST(ViewMapping, ViewAreaLeavesTheMarginsOut) {
  const ViewMapping m = ViewMapping::forOutput(1024, 768);
  EXPECT_EQ(m.viewArea(), (PixelRect{205, 0, 614, 768}));
  EXPECT_EQ(ViewMapping::forOutput(480, 800).viewArea(), (PixelRect{0, 0, 480, 800}));
}

struct SpanCase {
  double a, b;
  std::optional<PixelSpan> expected;
};

TEST(Snapping, RoundsEdgesAndKeepsThinSpansOnePixel) {
  const SpanCase cases[] = {
      {10, 20, PixelSpan{10, 10}},
      {10.4, 19.6, PixelSpan{10, 10}},
      // Either order.
      {20, 10, PixelSpan{10, 10}},
      // Half a pixel across a boundary: the middle's pixel.
      {99.75, 100.25, PixelSpan{100, 1}},
      {100.1, 100.4, PixelSpan{100, 1}},
      // Rounds up to 101 at both ends; the middle is in 100.
      {100.6, 100.9, PixelSpan{100, 1}},
      // Empty draws nothing.
      {100, 100, std::nullopt},
      {-0.3, 0.2, PixelSpan{-1, 1}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    EXPECT_EQ(snapSpan(c.a, c.b), c.expected);
  }
}

TEST(Snapping, NeighbouringRectanglesNeitherOverlapNorLeaveGaps) {
  const ViewMapping m = ViewMapping::forOutput(720, 1280);
  for (double split : {100.0, 100.2, 100.5, 100.77}) {
    const auto left = snapRect(m, 10, 10, split, 20);
    const auto right = snapRect(m, split, 10, 200, 20);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->x + left->w, right->x) << split;
  }
}

TEST(Snapping, HalfUnitBarIsOnePhysicalRowAtEveryScale) {
  // Output sizes from a quarter to twice the view's density; up to there half a unit is one pixel
  // or less.
  const std::pair<int, int> outputs[] = {{240, 400},  {360, 640},  {480, 800}, {720, 1280},
                                         {1024, 768}, {900, 1600}, {960, 1600}};
  for (auto [w, h] : outputs) {
    const ViewMapping m = ViewMapping::forOutput(w, h);
    for (double y : {100.0, 100.3, 257.7, 599.9}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " y " + std::to_string(y));
      const auto bar = snapRect(m, 40, y - 0.25, 440, y + 0.25);
      ASSERT_TRUE(bar);
      EXPECT_EQ(bar->h, 1);
      // The row holds the bar's middle.
      EXPECT_LE(bar->y, m.toPixelY(y));
      EXPECT_GE(bar->y + 1, m.toPixelY(y));
    }
  }
}

TEST(Snapping, ZeroWidthOrHeightDrawsNothing) {
  const ViewMapping m = ViewMapping::forOutput(480, 800);
  EXPECT_FALSE(snapRect(m, 120, 300, 120, 310));
  EXPECT_FALSE(snapRect(m, 120, 300, 200, 300));
  // Not a number, or absurdly far: nothing, or a clamped rectangle, never undefined behaviour.
  EXPECT_FALSE(snapRect(m, std::nan(""), 0, 10, 10));
  EXPECT_TRUE(snapRect(m, -1e300, 0, 1e300, 10));
}

}  // namespace
}  // namespace pelvanis::platform::sdl
