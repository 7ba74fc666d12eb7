// The display profile: short or tall, from the display's height in density-independent units.
#pragma once

#include "platform/display.hpp"

namespace pelvanis::engine {

enum class DisplayProfile { Short, Tall };

// A vertical density that is not positive counts as the baseline 160, so nothing divides by zero.
inline double densityIndependentHeight(const platform::DisplayMetrics& m) {
  const double dpi = m.vdpi > 0 ? m.vdpi : 160.0;
  return m.height / (dpi / 160.0);
}

inline DisplayProfile displayProfile(const platform::DisplayMetrics& m) {
  return densityIndependentHeight(m) <= 720.0 ? DisplayProfile::Short : DisplayProfile::Tall;
}

}  // namespace pelvanis::engine
