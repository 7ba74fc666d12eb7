// Display metrics: size in pixels and vertical density.
#pragma once

namespace pelvanis::platform {

struct DisplayMetrics {
  int width = 480;
  int height = 800;
  double vdpi = 160;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayMetrics metrics() const = 0;
};

}  // namespace pelvanis::platform
