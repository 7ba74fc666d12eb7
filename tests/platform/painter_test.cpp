// The painter, read back pixel by pixel from offscreen screenshots.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/view.hpp"
#include "tests/platform/picture.hpp"

namespace pelvanis::platform::sdl {
namespace {

using test::Picture;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{220, 20, 20};
constexpr Rgb kBlue{20, 40, 220};

// Draws `calls` at `w` x `h` and reads the PNG back.
Picture shoot(const std::string& name, const std::vector<DrawCall>& calls, int w, int h,
              const ImageManifest& images = {}, Rgb margin = kBlack) {
  const std::string path = test::scratchDir("shot_" + name) + "/shot.png";
  std::string error;
  EXPECT_TRUE(saveScreenshot(calls, margin, images, "", w, h, path, error)) << error;
  auto p = test::readPng(path);
  EXPECT_TRUE(p) << path;
  return p.value_or(Picture{});
}

bool dark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }
bool near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST(Painter, HairlineIsExactlyOnePhysicalRowAndZeroWidthIsEmpty) {
  const std::pair<int, int> outputs[] = {{240, 400},  {360, 640},  {480, 800},
                                         {720, 1280}, {1024, 768}, {960, 1600}};
  for (auto [w, h] : outputs) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ViewMapping m = ViewMapping::forOutput(w, h);
    const double y = 300.3;
    const std::vector<DrawCall> calls = {
        RectCall{0, 0, 480, 2000, kWhite, 1},
        RectCall{40, y - 0.25, 440, y + 0.25, kBlack, 1},
        // An empty played part of a seek bar.
        RectCall{200, 100, 200, 500, kRed, 1},
    };
    const Picture p = shoot("hairline", calls, w, h);
    ASSERT_EQ(p.width, w);
    for (double x : {60.0, 240.0, 420.0}) {
      const int px = roundPixel(m.toPixelX(x));
      int rows = 0;
      for (int py = 0; py < p.height; ++py) rows += dark(p.at(px, py)) ? 1 : 0;
      EXPECT_EQ(rows, 1) << "column at " << x;
    }
    int red = 0;
    for (const Rgb& c : p.pixels) red += near(c, kRed, 60) ? 1 : 0;
    EXPECT_EQ(red, 0);
  }
}

TEST(Painter, MarginsTakeTheMarginColourAndHideWhatLiesBeyondTheView) {
  const ViewMapping m = ViewMapping::forOutput(1024, 768);
  // A rectangle far wider than the view: only its part inside the view shows.
  const Picture p = shoot("margin", {RectCall{-400, 0, 880, 600, kWhite, 1}}, 1024, 768, {}, kRed);
  const PixelRect view = m.viewArea();
  EXPECT_TRUE(near(p.at(view.x - 1, 10), kRed, 0));
  EXPECT_TRUE(near(p.at(view.x, 10), kWhite, 0));
  EXPECT_TRUE(near(p.at(view.x + view.w - 1, 10), kWhite, 0));
  EXPECT_TRUE(near(p.at(view.x + view.w, 10), kRed, 0));
}

TEST(Painter, RectangleAlphaBlends) {
  const Picture p =
      shoot("alpha",
            {RectCall{0, 0, 480, 800, kWhite, 1}, RectCall{0, 0, 480, 800, kBlack, 0.5},
             RectCall{0, 0, 100, 100, kRed, 0}},
            480, 800);
  EXPECT_TRUE(near(p.at(10, 10), Rgb{127, 127, 127}, 2));
}

// A manifest of a 2x PNG, an SVG and an image whose second frame is missing.
ImageManifest testImages(const std::string& dir) {
  EXPECT_TRUE(test::writeSolidPng(dir + "/box.png", 80, 60, kRed));
  test::writeFile(dir + "/box.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30' "
                  "viewBox='0 0 40 30'><rect width='40' height='30' fill='#1428dc'/></svg>");
  ImageManifest images;
  std::string error;
  EXPECT_TRUE(images.parse(R"({"images": {
      "png_box": {"width": 40, "height": 30, "xorigin": 20, "yorigin": 15, "frames": ["box.png"]},
      "svg_box": {"width": 40, "height": 30, "xorigin": 0, "yorigin": 0, "frames": ["box.svg"]},
      "two_frames": {"width": 50, "height": 40, "frames": ["box.png", "gone.png"]}}})",
                           dir, error))
      << error;
  return images;
}

TEST(Painter, ImagesLandAtTheirOriginAtEveryScale) {
  const ImageManifest images = testImages(test::scratchDir("painter_images"));
  for (auto [w, h] : {std::pair{480, 800}, {720, 1280}, {360, 640}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ViewMapping m = ViewMapping::forOutput(w, h);
    const Picture p =
        shoot("images", {ImageCall{"png_box", 0, 100, 100}, ImageCall{"svg_box", 0, 300, 100}}, w,
              h, images);
    auto at = [&](double x, double y) {
      return p.at(static_cast<int>(m.toPixelX(x)), static_cast<int>(m.toPixelY(y)));
    };
    // The PNG's origin is its middle: it spans 80..120 across and 85..115 down.
    EXPECT_TRUE(near(at(81.5, 86.5), kRed));
    EXPECT_TRUE(near(at(118.5, 113.5), kRed));
    EXPECT_TRUE(near(at(78.5, 100), kBlack));
    EXPECT_TRUE(near(at(121.5, 100), kBlack));
    EXPECT_TRUE(near(at(100, 83.5), kBlack));
    // The SVG's origin is its top left corner.
    EXPECT_TRUE(near(at(301.5, 101.5), kBlue));
    EXPECT_TRUE(near(at(338.5, 128.5), kBlue));
    EXPECT_TRUE(near(at(298.5, 115), kBlack));
    EXPECT_TRUE(near(at(341.5, 115), kBlack));
  }
}

TEST(Painter, MissingImagesDrawALabelledPlaceholderBox) {
  const ImageManifest images = testImages(test::scratchDir("painter_placeholders"));
  const ViewMapping m = ViewMapping::forOutput(480, 800);
  // A missing frame keeps the image's size (50 x 40); an unknown name gets 64 x 64.
  const Picture p =
      shoot("placeholders",
            {ImageCall{"two_frames", 1, 100, 100}, ImageCall{"two_frames", 7, 100, 300},
             ImageCall{"no_such_image", 0, 300, 100}},
            480, 800, images);
  auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  struct Box {
    double x, y, w, h;
  };
  for (const Box& b : {Box{100, 100, 50, 40}, Box{100, 300, 50, 40}, Box{300, 100, 64, 64}}) {
    SCOPED_TRACE(std::to_string(b.x) + "," + std::to_string(b.y));
    auto at = [&](double x, double y) {
      return p.at(static_cast<int>(m.toPixelX(x)), static_cast<int>(m.toPixelY(y)));
    };
    EXPECT_TRUE(light(at(b.x + 3, b.y + 3)));
    EXPECT_TRUE(light(at(b.x + b.w - 3, b.y + b.h - 3)));
    EXPECT_TRUE(near(at(b.x - 2, b.y + b.h / 2), kBlack, 0));
    EXPECT_TRUE(near(at(b.x + b.w + 2, b.y + b.h / 2), kBlack, 0));
    // The outline and the name are darker than the box.
    EXPECT_FALSE(light(at(b.x + 0.5, b.y + b.h / 2)));
    int ink = 0;
    for (int y = static_cast<int>(b.y + 4); y < b.y + b.h - 4; ++y) {
      for (int x = static_cast<int>(b.x + 4); x < b.x + b.w - 4; ++x)
        ink += light(p.at(x, y)) ? 0 : 1;
    }
    EXPECT_GT(ink, 10);
  }
}

struct InkBox {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

InkBox inkOf(const Picture& p) {
  InkBox b;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.at(x, y).r > 100) {
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
      }
    }
  }
  return b;
}

TEST(Painter, TextHonoursBothAlignments) {
  const ViewMapping m = ViewMapping::forOutput(720, 1280);
  const double ax = m.toPixelX(240), ay = m.toPixelY(300);
  for (HAlign ha : {HAlign::Left, HAlign::Center, HAlign::Right}) {
    for (VAlign va : {VAlign::Top, VAlign::Middle, VAlign::Bottom}) {
      SCOPED_TRACE(std::string(halignName(ha)) + " " + valignName(va));
      const Picture p =
          shoot("text", {TextCall{240, 300, "Hello", kWhite, "default", va, ha}}, 720, 1280);
      const InkBox b = inkOf(p);
      ASSERT_GE(b.maxX, 0) << "no text drawn";
      EXPECT_GT(b.maxX - b.minX, 30);
      switch (ha) {
        case HAlign::Left:
          EXPECT_NEAR(b.minX, ax, 4);
          break;
        case HAlign::Center:
          EXPECT_NEAR((b.minX + b.maxX) / 2.0, ax, 3);
          break;
        case HAlign::Right:
          EXPECT_NEAR(b.maxX, ax, 4);
          break;
      }
      switch (va) {
        case VAlign::Top:
          EXPECT_GE(b.minY, ay);
          break;
        case VAlign::Middle:
          EXPECT_LT(b.minY, ay);
          EXPECT_GT(b.maxY, ay);
          break;
        case VAlign::Bottom:
          EXPECT_LE(b.maxY, ay);
          break;
      }
    }
  }
}

TEST(Painter, FontsHaveTheirSizesInViewUnits) {
  auto capHeight = [](const std::string& font, int w, int h) {
    const Picture p =
        shoot("fonts", {TextCall{20, 20, "H", kWhite, font, VAlign::Top, HAlign::Left}}, w, h);
    const InkBox b = inkOf(p);
    return b.maxY - b.minY + 1;
  };
  const int font0 = capHeight("font0", 480, 800);
  const int normal = capHeight("default", 480, 800);
  EXPECT_LT(font0, normal);
  // Opened at the output's pixel size, so twice the density gives twice the height.
  EXPECT_NEAR(capHeight("default", 960, 1600), 2 * normal, 2);
}

TEST(Screenshot, SavesAFrameThatIsNotBlank) {
  const std::vector<DrawCall> calls = {
      RectCall{0, 0, 480, 800, Rgb{250, 220, 120}, 1},
      RectCall{40, 40, 200, 90, kBlue, 0.8},
      TextCall{240, 400, "Twinkle, twinkle", kBlack, "font0", VAlign::Middle, HAlign::Center},
      ImageCall{"not_in_the_manifest", 0, 300, 500},
  };
  const Picture p = shoot("not_blank", calls, 480, 800);
  std::set<std::tuple<int, int, int>> colours;
  for (const Rgb& c : p.pixels) colours.insert({c.r, c.g, c.b});
  // Background, box, placeholder, outline, and the grey steps of smooth text.
  EXPECT_GT(colours.size(), 8u);
}

TEST(Screenshot, BadRequestsFailWithOneLine) {
  std::string error;
  EXPECT_FALSE(saveScreenshot({}, kBlack, {}, "", 480, 800, "/no/such/folder/shot.png", error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  error.clear();
  EXPECT_FALSE(saveScreenshot({}, kBlack, {}, "", 0, 800, "/tmp/unused.png", error));
  EXPECT_NE(error.find("0x800"), std::string::npos) << error;
}

}  // namespace
}  // namespace pelvanis::platform::sdl
