// o_iklan: places the banner centred at the bottom of the display.
#pragma once

#include <string>

#include "engine/runtime.hpp"

namespace pelvanis::ads {

// The banner unit id, as set when the app was built.
const char* bannerUnitId();

// Whole numbers without a decimal point, fractions as the shortest decimal that reads back exactly.
std::string formatNumber(double value);

class Banner : public engine::Element {
 public:
  // The ads package's own banner kind for this placement.
  static constexpr int kBannerKind = 6;
  void onCreate() override;
};

}  // namespace pelvanis::ads
