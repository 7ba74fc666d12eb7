// The demo ads package: state, the load timer and the placeholder drawings.
#include "platform/sdl/demo_ads.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/painter.hpp"

namespace pelvanis::platform::sdl {

namespace {

constexpr Rgb kBannerFill{206, 208, 214};
constexpr Rgb kBannerStripe{186, 189, 198};
constexpr Rgb kBannerEdge{118, 122, 134};
constexpr Rgb kLabelFill{244, 245, 248};
constexpr Rgb kInk{52, 55, 68};
constexpr Rgb kBackdrop{30, 32, 44};
constexpr Rgb kCard{250, 250, 252};
constexpr Rgb kSmallPrint{112, 116, 130};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kBannerTextPixels = 16;

// Diagonal stripes across `r`, `width` pixels wide every `period` pixels.
std::vector<SDL_FPoint> stripes(const PixelRect& r, float width, float period) {
  std::vector<SDL_FPoint> quads;
  const auto x = static_cast<float>(r.x);
  const auto top = static_cast<float>(r.y);
  const auto h = static_cast<float>(r.h);
  for (float k = -h; k < static_cast<float>(r.w); k += period) {
    quads.push_back({x + k, top + h});
    quads.push_back({x + k + width, top + h});
    quads.push_back({x + k + width + h, top});
    quads.push_back({x + k + h, top});
  }
  return quads;
}

// The two bars of a cross centred on (cx, cy).
std::vector<SDL_FPoint> cross(float cx, float cy, float halfLength, float halfThickness) {
  std::vector<SDL_FPoint> quads;
  const float s = 1 / std::sqrt(2.0f);
  for (float sign : {1.0f, -1.0f}) {
    // Along the bar, and across it.
    const float dx = s, dy = sign * s;
    const float nx = -dy, ny = dx;
    const float lx = dx * halfLength, ly = dy * halfLength;
    const float tx = nx * halfThickness, ty = ny * halfThickness;
    quads.push_back({cx - lx - tx, cy - ly - ty});
    quads.push_back({cx + lx - tx, cy + ly - ty});
    quads.push_back({cx + lx + tx, cy + ly + ty});
    quads.push_back({cx - lx + tx, cy - ly + ty});
  }
  return quads;
}

bool contains(const PixelRect& r, double x, double y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

DemoAds::DemoAds(Clock clock) : clock_(std::move(clock)) {}

void DemoAds::initialiseInterstitial(const std::string& unitId, const std::string& appId) {
  interstitialUnit_ = unitId;
  appId_ = appId;
}

void DemoAds::moveBanner(double x, double y) {
  bannerX_ = x;
  bannerY_ = y;
}

void DemoAds::addBannerAt(const std::string& unitId, int /*kind*/, double x, double y) {
  bannerUnit_ = unitId;
  bannerShown_ = true;
  moveBanner(x, y);
}

void DemoAds::loadInterstitial() {
  // A load already under way, or an ad waiting or showing, is left alone, as phone packages do.
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  loadStarted_ = clock_();
}

void DemoAds::update() {
  if (state_ == State::Loading && clock_() - loadStarted_ >= kLoadSeconds) {
    state_ = State::Ready;
    events_.push_back(
        Event{{"id", kLoadEventId}, {"type", std::string("interstitial_load")}, {"loaded", 1.0}});
  }
}

std::string DemoAds::interstitialStatus() {
  update();
  return state_ == State::Ready ? "Ready" : "";
}

void DemoAds::showInterstitial() {
  update();
  if (state_ == State::Ready) state_ = State::Showing;
}

std::vector<Event> DemoAds::takeEvents() {
  update();
  std::vector<Event> out;
  out.swap(events_);
  return out;
}

void DemoAds::pressAt(double px, double py) {
  if (state_ == State::Showing && contains(cardLayout(lastMapping_).closeArea, px, py)) {
    state_ = State::Idle;
  }
}

DemoAds::CardLayout DemoAds::cardLayout(const ViewMapping& m) {
  const double u = m.scale;
  CardLayout l;
  const int margin = roundPixel(24 * u);
  const int width = std::min(m.outputWidth - 2 * margin, roundPixel(400 * u));
  const int height = std::min(m.outputHeight - 2 * margin, roundPixel(320 * u));
  l.card = {(m.outputWidth - width) / 2, (m.outputHeight - height) / 2, width, height};
  const int size = roundPixel(56 * u);
  const int gap = roundPixel(16 * u);
  l.close = {m.outputWidth - gap - size, gap, size, size};
  const int extra = roundPixel(10 * u);
  l.closeArea = {l.close.x - extra, l.close.y - extra, l.close.w + 2 * extra,
                 l.close.h + 2 * extra};
  return l;
}

void DemoAds::drawBanner(Painter& painter) const {
  if (!bannerShown_) return;
  const PixelRect r{roundPixel(bannerX_), roundPixel(bannerY_), static_cast<int>(kBannerWidth),
                    static_cast<int>(kBannerHeight)};
  painter.fillPixels(r, kBannerFill);
  const SDL_Rect clip{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(painter.renderer(), &clip);
  painter.fillQuads(stripes(r, 8, 18), kBannerStripe);
  SDL_RenderSetClipRect(painter.renderer(), nullptr);
  painter.outlinePixels(r, 1, kBannerEdge);
  const std::string label = "Ad \u00b7 demo banner";
  const auto [tw, th] = painter.measureText(label, kBannerTextPixels);
  if (tw > 0) {
    const int padX = 12, padY = 4;
    painter.fillRoundedPixels(
        {r.x + (r.w - tw) / 2 - padX, r.y + (r.h - th) / 2 - padY, tw + 2 * padX, th + 2 * padY},
        (th + 2 * padY) / 2, kLabelFill);
  }
  painter.textPixels(label, kBannerTextPixels, kInk, r.x + r.w / 2.0, r.y + r.h / 2.0,
                     HAlign::Center, VAlign::Middle);
}

void DemoAds::drawInterstitial(Painter& painter) {
  const ViewMapping& m = painter.mapping();
  lastMapping_ = m;
  if (state_ != State::Showing) return;
  const double u = m.scale;
  const CardLayout l = cardLayout(m);
  painter.fillPixels({0, 0, m.outputWidth, m.outputHeight}, kBackdrop);
  painter.fillRoundedPixels(l.card, roundPixel(18 * u), kCard);
  const int band = roundPixel(44 * u);
  const PixelRect stripe{l.card.x, l.card.y + roundPixel(18 * u), l.card.w, band};
  painter.fillPixels(stripe, kBannerFill);
  const SDL_Rect clip{stripe.x, stripe.y, stripe.w, stripe.h};
  SDL_RenderSetClipRect(painter.renderer(), &clip);
  painter.fillQuads(stripes(stripe, static_cast<float>(8 * u), static_cast<float>(18 * u)),
                    kBannerStripe);
  SDL_RenderSetClipRect(painter.renderer(), nullptr);
  const double cx = l.card.x + l.card.w / 2.0;
  painter.textPixels("Ad \u00b7 demo interstitial", roundPixel(26 * u), kInk, cx,
                     l.card.y + l.card.h * 0.48, HAlign::Center, VAlign::Middle);
  painter.textPixels("A full-screen advert would show here.", roundPixel(15 * u), kSmallPrint, cx,
                     l.card.y + l.card.h * 0.62, HAlign::Center, VAlign::Middle);
  const std::string audience =
      std::string(audience_.childDirected ? "child-directed" : "not child-directed") + " \u00b7 " +
      (audience_.nonPersonalised ? "non-personalised" : "personalised");
  painter.textPixels(audience, roundPixel(12 * u), kSmallPrint, cx,
                     l.card.y + l.card.h - roundPixel(22 * u), HAlign::Center, VAlign::Bottom);
  painter.fillRoundedPixels(l.close, l.close.w / 2, kWhite);
  painter.fillQuads(cross(static_cast<float>(l.close.x + l.close.w / 2.0),
                          static_cast<float>(l.close.y + l.close.h / 2.0),
                          static_cast<float>(l.close.w * 0.26), static_cast<float>(2.5 * u)),
                    kInk);
}

}  // namespace pelvanis::platform::sdl
