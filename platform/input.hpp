// The touch input interface: where the pointer is and what the primary button did this frame.
#pragma once

namespace pelvanis::platform {

struct PointerState {
  // View units.
  double x = 0;
  double y = 0;
  // Went down / came up during this frame.
  bool pressed = false;
  bool released = false;
  // Is held at the end of input collection.
  bool down = false;
};

class Input {
 public:
  virtual ~Input() = default;
  // Collects the input of one frame; called once at the start of every frame.
  virtual PointerState poll() = 0;
};

}  // namespace pelvanis::platform
