// The 2D drawing interface: one frame is a list of rectangle, text and image calls in view units.
#pragma once

#include <string>
#include <variant>

#include "platform/types.hpp"

namespace pelvanis::platform {

// A filled rectangle from (x1, y1) to (x2, y2). Coordinates are kept exact; a backend snaps them.
struct RectCall {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb rgb;
  double alpha = 1;
};

// A line of text whose anchor (x, y) is placed by the two alignments.
struct TextCall {
  double x = 0, y = 0;
  std::string text;
  Rgb rgb;
  std::string font;
  VAlign valign = VAlign::Top;
  HAlign halign = HAlign::Left;
};

// One frame of a manifest image, its origin drawn at (x, y).
struct ImageCall {
  std::string image;
  int frame = 0;
  double x = 0, y = 0;
};

using DrawCall = std::variant<RectCall, TextCall, ImageCall>;

class Graphics {
 public:
  virtual ~Graphics() = default;
  // Starts a frame; `margin` fills whatever of the display lies outside the view.
  virtual void beginFrame(Rgb margin) = 0;
  virtual void draw(const DrawCall& call) = 0;
  // Ends the frame and shows it.
  virtual void endFrame() = 0;
};

}  // namespace pelvanis::platform
