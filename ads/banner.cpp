// o_iklan: places the banner centred at the bottom of the display.
#include "ads/banner.hpp"

#include <charconv>

#ifndef PELVANIS_AD_BANNER_ID
#error "PELVANIS_AD_BANNER_ID must be set by the build"
#endif

namespace pelvanis::ads {

const char* bannerUnitId() { return PELVANIS_AD_BANNER_ID; }

std::string formatNumber(double value) {
  // Fixed notation keeps large values free of an exponent; the shortest form drops a zero fraction.
  // Minus zero reads as plain 0.
  if (value == 0) value = 0;
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

void Banner::onCreate() {
  engine::Runtime& r = rt();
  platform::Ads& ads = r.ads();
  std::string& BANNER_ID = r.state().BANNER_ID;
  BANNER_ID = bannerUnitId();
  ads.initialiseBanner(BANNER_ID);
  const double bw = ads.bannerWidth();
  const double bh = ads.bannerHeight();
  // The ads package places the banner in display pixels, not in view units.
  const platform::DisplayMetrics display = r.display();
  const double px = (display.width - bw) / 2;
  const double py = display.height - bh;
  ads.moveBanner(px, py);
  r.log().line("--Moved banner to: " + formatNumber(px) + "," + formatNumber(py));
  ads.addBannerAt(BANNER_ID, kBannerKind, px, py);
}

}  // namespace pelvanis::ads
