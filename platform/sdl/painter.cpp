// The painter: rectangles snapped to pixels, cached texts and images, placeholders and overlays.
#include "platform/sdl/painter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <type_traits>
#include <vector>

namespace pelvanis::platform::sdl {

namespace {

constexpr Rgb kPlaceholderFill{236, 238, 242};
constexpr Rgb kPlaceholderEdge{150, 154, 166};
constexpr Rgb kPlaceholderText{90, 94, 110};
// The placeholder box of an image the manifest does not know, in view units.
constexpr double kUnknownImageSize = 64;
constexpr double kPlaceholderTextSize = 11;

Uint8 alphaByte(double alpha) {
  if (!(alpha > 0)) return 0;
  return static_cast<Uint8>(std::lround(std::min(alpha, 1.0) * 255));
}

bool endsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".svg";
}

// Premultiplied RGBA in floats: averaging then never pulls in the colour of transparent pixels, so
// scaled images get no dark fringes.
struct Pixels {
  int w = 0;
  int h = 0;
  std::vector<float> v;
  float* at(int x, int y) { return &v[(static_cast<size_t>(y) * w + x) * 4]; }
  const float* at(int x, int y) const { return &v[(static_cast<size_t>(y) * w + x) * 4]; }
};

// `s` is ARGB8888.
Pixels fromSurface(SDL_Surface* s) {
  Pixels p{s->w, s->h, std::vector<float>(static_cast<size_t>(s->w) * s->h * 4)};
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 c = row[x];
      const float a = static_cast<float>((c >> 24) & 255) / 255.0f;
      float* d = p.at(x, y);
      d[0] = static_cast<float>((c >> 16) & 255) / 255.0f * a;
      d[1] = static_cast<float>((c >> 8) & 255) / 255.0f * a;
      d[2] = static_cast<float>(c & 255) / 255.0f * a;
      d[3] = a;
    }
  }
  SDL_UnlockSurface(s);
  return p;
}

SDL_Surface* toSurface(const Pixels& p) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto byte = [](float f) {
    return static_cast<Uint32>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
  };
  SDL_LockSurface(s);
  for (int y = 0; y < p.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                          static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < p.w; ++x) {
      const float* c = p.at(x, y);
      const float a = c[3];
      if (a <= 0) {
        row[x] = 0;
        continue;
      }
      row[x] = byte(a) << 24 | byte(c[0] / a) << 16 | byte(c[1] / a) << 8 | byte(c[2] / a);
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

// Halves one axis by averaging pixel pairs: a clean box filter for big reductions.
Pixels halve(const Pixels& s, bool acrossX) {
  Pixels d;
  d.w = acrossX ? s.w / 2 : s.w;
  d.h = acrossX ? s.h : s.h / 2;
  d.v.resize(static_cast<size_t>(d.w) * d.h * 4);
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      const float* a = acrossX ? s.at(2 * x, y) : s.at(x, 2 * y);
      const float* b = acrossX ? s.at(2 * x + 1, y) : s.at(x, 2 * y + 1);
      float* o = d.at(x, y);
      for (int i = 0; i < 4; ++i) o[i] = (a[i] + b[i]) / 2;
    }
  }
  return d;
}

Pixels bilinear(const Pixels& s, int dw, int dh) {
  Pixels d{dw, dh, std::vector<float>(static_cast<size_t>(dw) * dh * 4)};
  const double fx = static_cast<double>(s.w) / dw;
  const double fy = static_cast<double>(s.h) / dh;
  for (int y = 0; y < dh; ++y) {
    const double sy = std::clamp((y + 0.5) * fy - 0.5, 0.0, s.h - 1.0);
    const int y0 = static_cast<int>(sy);
    const int y1 = std::min(y0 + 1, s.h - 1);
    const float ty = static_cast<float>(sy - y0);
    for (int x = 0; x < dw; ++x) {
      const double sx = std::clamp((x + 0.5) * fx - 0.5, 0.0, s.w - 1.0);
      const int x0 = static_cast<int>(sx);
      const int x1 = std::min(x0 + 1, s.w - 1);
      const float tx = static_cast<float>(sx - x0);
      const float* a = s.at(x0, y0);
      const float* b = s.at(x1, y0);
      const float* c = s.at(x0, y1);
      const float* e = s.at(x1, y1);
      float* o = d.at(x, y);
      for (int i = 0; i < 4; ++i) {
        const float top = a[i] + (b[i] - a[i]) * tx;
        const float bottom = c[i] + (e[i] - c[i]) * tx;
        o[i] = top + (bottom - top) * ty;
      }
    }
  }
  return d;
}

// Scales an ARGB8888 surface to `w` x `h` with linear filtering, halving first for big reductions.
SDL_Surface* resample(SDL_Surface* src, int w, int h) {
  Pixels p = fromSurface(src);
  while (p.w >= 2 * w && p.w >= 2) p = halve(p, true);
  while (p.h >= 2 * h && p.h >= 2) p = halve(p, false);
  if (p.w != w || p.h != h) p = bilinear(p, w, h);
  return toSurface(p);
}

// Loads an image file as an ARGB8888 surface of exactly `w` x `h` pixels.
SDL_Surface* loadScaled(const std::string& path, int w, int h, std::string& error) {
  SDL_Surface* raw = nullptr;
  if (endsWithSvg(path)) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) {
      raw = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    raw = IMG_Load(path.c_str());
  }
  if (!raw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) {
    error = SDL_GetError();
    return nullptr;
  }
  if (argb->w == w && argb->h == h) return argb;
  SDL_Surface* scaled = resample(argb, w, h);
  SDL_FreeSurface(argb);
  if (!scaled) error = SDL_GetError();
  return scaled;
}

std::string findFont(const std::string& fontDir) {
  const std::string candidates[] = {
      fontDir.empty() ? std::string() : fontDir + "/font0.ttf",
      "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const std::string& path : candidates) {
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

double alignFactor(HAlign h) { return h == HAlign::Left ? 0 : h == HAlign::Center ? 0.5 : 1; }

double alignFactor(VAlign v) { return v == VAlign::Top ? 0 : v == VAlign::Middle ? 0.5 : 1; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const ImageManifest* images, const std::string& fontDir,
                 Log* log)
    : renderer_(renderer), images_(images), log_(log), fontPath_(findFont(fontDir)) {
  // Counted: every painter's TTF_Init is matched by its own TTF_Quit.
  if (TTF_Init() != 0) {
    logOnce("ttf", std::string("cannot start the font library: ") + TTF_GetError());
    fontPath_.clear();
  } else {
    ttfStarted_ = true;
  }
  if (ttfStarted_ && fontPath_.empty()) {
    logOnce("font",
            "no font found in " + fontDir + " nor among the system fonts; texts stay blank");
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  mapping_ = ViewMapping::forOutput(w, h);
  viewClip_ = mapping_.viewArea();
}

Painter::~Painter() {
  forgetTextures();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

void Painter::forgetTextures() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  texts_.clear();
  for (auto& [key, entry] : textures_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  textures_.clear();
}

void Painter::logOnce(const std::string& key, const std::string& line) {
  if (log_ && logged_.insert(key).second) log_->line(line);
}

void Painter::beginFrame(Rgb margin) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const ViewMapping next = ViewMapping::forOutput(w, h);
  // Texts and images are rasterised for one scale; a new scale needs them afresh.
  if (next.scale != mapping_.scale) forgetTextures();
  mapping_ = next;
  viewClip_ = mapping_.viewArea();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, margin.r, margin.g, margin.b, 255);
  SDL_RenderClear(renderer_);
  // What lies beyond the view's sides stays hidden, as it would off a phone's screen.
  const SDL_Rect clip{viewClip_.x, viewClip_.y, viewClip_.w, viewClip_.h};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Painter::draw(const DrawCall& call) {
  std::visit(
      [this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, RectCall>) {
          drawRect(c);
        } else if constexpr (std::is_same_v<T, TextCall>) {
          drawText(c);
        } else {
          drawImage(c);
        }
      },
      call);
}

void Painter::beginOverlay() { SDL_RenderSetClipRect(renderer_, nullptr); }

void Painter::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed < frame_ - kTextKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::setColour(Rgb rgb, double alpha) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, rgb.r, rgb.g, rgb.b, alphaByte(alpha));
}

void Painter::drawRect(const RectCall& call) {
  if (alphaByte(call.alpha) == 0) return;
  const auto r = snapRect(mapping_, call.x1, call.y1, call.x2, call.y2);
  if (r) fillPixels(*r, call.rgb, call.alpha);
}

void Painter::fillPixels(const PixelRect& r, Rgb rgb, double alpha) {
  if (r.w <= 0 || r.h <= 0 || alphaByte(alpha) == 0) return;
  setColour(rgb, alpha);
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRect(renderer_, &rect);
}

void Painter::outlinePixels(const PixelRect& r, int thickness, Rgb rgb, double alpha) {
  const int t = std::clamp(thickness, 1, std::max(1, std::min(r.w, r.h) / 2));
  fillPixels({r.x, r.y, r.w, t}, rgb, alpha);
  fillPixels({r.x, r.y + r.h - t, r.w, t}, rgb, alpha);
  fillPixels({r.x, r.y + t, t, r.h - 2 * t}, rgb, alpha);
  fillPixels({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, rgb, alpha);
}

void Painter::fillRoundedPixels(const PixelRect& r, int radius, Rgb rgb, double alpha) {
  if (r.w <= 0 || r.h <= 0 || alphaByte(alpha) == 0) return;
  const int rad = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
  // One row at a time, so that no pixel is blended twice.
  std::vector<SDL_Rect> rows;
  rows.reserve(static_cast<size_t>(r.h));
  for (int i = 0; i < r.h; ++i) {
    double dy = 0;
    if (i < rad) dy = rad - i - 0.5;
    if (i >= r.h - rad) dy = i - (r.h - rad) + 0.5;
    const int inset = dy > 0 ? roundPixel(rad - std::sqrt(std::max(0.0, rad * rad - dy * dy))) : 0;
    if (r.w - 2 * inset > 0) rows.push_back({r.x + inset, r.y + i, r.w - 2 * inset, 1});
  }
  setColour(rgb, alpha);
  SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
}

void Painter::fillQuads(const std::vector<SDL_FPoint>& corners, Rgb rgb, double alpha) {
  const Uint8 a = alphaByte(alpha);
  if (a == 0 || corners.size() < 4) return;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const SDL_Color colour{rgb.r, rgb.g, rgb.b, a};
  for (size_t q = 0; q + 4 <= corners.size(); q += 4) {
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < 4; ++i) vertices.push_back({corners[q + i], colour, {0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

TTF_Font* Painter::font(int pixelSize) {
  if (fontPath_.empty()) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) {
    logOnce("font " + fontPath_, "cannot open font " + fontPath_ + ": " + TTF_GetError());
    fontPath_.clear();
    return nullptr;
  }
  fonts_.emplace(pixelSize, f);
  return f;
}

const Painter::TextEntry* Painter::text(const std::string& text, int pixelSize, Rgb rgb,
                                        HAlign halign) {
  if (text.empty()) return nullptr;
  const bool lines = text.find('\n') != std::string::npos;
  std::string key = std::to_string(pixelSize) + ',' + std::to_string(rgb.r) + ',' +
                    std::to_string(rgb.g) + ',' + std::to_string(rgb.b) + ',' +
                    (lines ? halignName(halign) : "") + '\n' + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  const SDL_Color colour{rgb.r, rgb.g, rgb.b, 255};
  SDL_Surface* s = nullptr;
  if (lines) {
    TTF_SetFontWrappedAlign(f, halign == HAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : halign == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT);
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, 0);
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), colour);
  }
  if (!s) {
    logOnce("text " + text, "cannot draw the text \"" + text + "\": " + TTF_GetError());
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  TextEntry entry{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), entry).first->second;
}

std::pair<int, int> Painter::measureText(const std::string& s, int pixelSize) {
  const TextEntry* e = text(s, pixelSize, Rgb{255, 255, 255}, HAlign::Left);
  return e ? std::pair{e->width, e->height} : std::pair{0, 0};
}

void Painter::textPixels(const std::string& s, int pixelSize, Rgb rgb, double x, double y,
                         HAlign halign, VAlign valign) {
  const TextEntry* e = text(s, std::max(pixelSize, 1), rgb, halign);
  if (!e) return;
  const SDL_Rect dst{roundPixel(x - e->width * alignFactor(halign)),
                     roundPixel(y - e->height * alignFactor(valign)), e->width, e->height};
  SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
}

void Painter::drawText(const TextCall& call) {
  const double size = call.font == "font0" ? kFont0Size : kDefaultFontSize;
  textPixels(call.text, roundPixel(size * mapping_.scale), call.rgb, mapping_.toPixelX(call.x),
             mapping_.toPixelY(call.y), call.halign, call.valign);
}

SDL_Texture* Painter::imageTexture(const std::string& name, int frame, const ImageInfo& info,
                                   int width, int height) {
  const auto key = std::pair{name, frame};
  auto it = textures_.find(key);
  if (it != textures_.end() &&
      (!it->second.texture || (it->second.width == width && it->second.height == height))) {
    return it->second.texture;
  }
  if (it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  const std::string path = images_->dir() + "/" + info.frames[static_cast<size_t>(frame)];
  std::string error;
  SDL_Surface* s = loadScaled(path, width, height, error);
  SDL_Texture* t = nullptr;
  if (s) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) error = SDL_GetError();
    SDL_FreeSurface(s);
  }
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  } else {
    logOnce("image " + path, "cannot load image " + path + ": " + error);
  }
  textures_.emplace(key, ImageEntry{t, width, height});
  return t;
}

void Painter::drawImage(const ImageCall& call) {
  const ImageInfo* info = images_ ? images_->find(call.image) : nullptr;
  if (!info) {
    drawPlaceholder(call.image, call.x, call.y, kUnknownImageSize, kUnknownImageSize);
    return;
  }
  const double left = call.x - info->xorigin;
  const double top = call.y - info->yorigin;
  SDL_Texture* t = nullptr;
  // The texture's size depends on the scale alone, never on the position, so a moving image keeps
  // its texture and its shape.
  const int w = std::max(1, roundPixel(info->width * mapping_.scale));
  const int h = std::max(1, roundPixel(info->height * mapping_.scale));
  if (w > kMaxImageSide || h > kMaxImageSide) {
    logOnce("size " + call.image, "image " + call.image + " is too large to draw at " +
                                      std::to_string(w) + "x" + std::to_string(h) + " pixels");
  } else if (call.frame >= 0 && static_cast<size_t>(call.frame) < info->frames.size()) {
    t = imageTexture(call.image, call.frame, *info, w, h);
  } else {
    logOnce("frame " + call.image + std::to_string(call.frame),
            "image " + call.image + " has no frame " + std::to_string(call.frame));
  }
  if (!t) {
    drawPlaceholder(call.image, left, top, info->width, info->height);
    return;
  }
  const SDL_Rect dst{roundPixel(mapping_.toPixelX(left)), roundPixel(mapping_.toPixelY(top)), w, h};
  SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void Painter::drawPlaceholder(const std::string& name, double left, double top, double width,
                              double height) {
  const auto box = snapRect(mapping_, left, top, left + width, top + height);
  if (!box) return;
  fillPixels(*box, kPlaceholderFill);
  outlinePixels(*box, std::max(1, roundPixel(mapping_.scale)), kPlaceholderEdge);
  // The name stays inside its box.
  const SDL_Rect boxRect{box->x, box->y, box->w, box->h};
  const SDL_Rect viewRect{viewClip_.x, viewClip_.y, viewClip_.w, viewClip_.h};
  SDL_Rect clip;
  if (SDL_IntersectRect(&boxRect, &viewRect, &clip) == SDL_TRUE) {
    SDL_RenderSetClipRect(renderer_, &clip);
    // A long name shrinks to fit the box, down to a size that still reads.
    int size = std::max(1, roundPixel(kPlaceholderTextSize * mapping_.scale));
    const int room = box->w - 2 * std::max(2, roundPixel(2 * mapping_.scale));
    const int width = measureText(name, size).first;
    if (width > room && room > 0) size = std::max(std::min(size, 7), size * room / width);
    textPixels(name, size, kPlaceholderText, box->x + box->w / 2.0, box->y + box->h / 2.0,
               HAlign::Center, VAlign::Middle);
    SDL_RenderSetClipRect(renderer_, &viewRect);
  }
}

}  // namespace pelvanis::platform::sdl
