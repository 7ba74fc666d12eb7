// The SDL backend's window, its interfaces, and the pacing of frames.
#include "platform/sdl/sdl_platform.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/clock.hpp"
#include "platform/sdl/demo_ads.hpp"
#include "platform/sdl/painter.hpp"
#include "platform/sdl/pointer_input.hpp"

namespace pelvanis::platform::sdl {

namespace {

constexpr double kDefaultDpi = 160;
constexpr double kNoteSeconds = 2.0;

class StderrLog final : public Log {
 public:
  void line(const std::string& text) override {
    std::fprintf(stderr, "pelvanis: %s\n", text.c_str());
  }
};

Os platformOs() {
  const char* name = SDL_GetPlatform();
  if (std::strcmp(name, "Android") == 0) return Os::Android;
  if (std::strcmp(name, "iOS") == 0) return Os::Ios;
  if (std::strcmp(name, "Mac OS X") == 0) return Os::Macos;
  if (std::strcmp(name, "Windows") == 0) return Os::Windows;
  return Os::Linux;
}

// A desktop has no share sheet: the text goes to the clipboard and a short note says so.
class SdlPhone final : public Phone {
 public:
  SdlPhone(Os os, Log& log, Clock clock) : os_(os), log_(log), clock_(std::move(clock)) {}

  Os os() const override { return os_; }
  // A desktop keeps its screen on while a window is open anyway; phones need asking.
  void powerSavingOff() override {
    if (os_ == Os::Android || os_ == Os::Ios) SDL_DisableScreenSaver();
  }

  void openUrl(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) log_.line("cannot open " + url + ": " + SDL_GetError());
  }

  void share(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      log_.line(std::string("cannot copy to the clipboard: ") + SDL_GetError());
      return;
    }
    noteUntil_ = clock_() + kNoteSeconds;
  }

  void drawNote(Painter& painter) {
    if (!(clock_() < noteUntil_)) return;
    const ViewMapping& m = painter.mapping();
    const double u = m.scale;
    const std::string note = "Link copied";
    const int size = roundPixel(17 * u);
    const auto [tw, th] = painter.measureText(note, size);
    const int w = tw + 2 * roundPixel(20 * u);
    const int h = th + 2 * roundPixel(9 * u);
    const double cx = m.toPixelX(ViewMapping::kViewWidth / 2);
    const int bottom = m.outputHeight - roundPixel(96 * u);
    painter.fillRoundedPixels({roundPixel(cx - w / 2.0), bottom - h, w, h}, h / 2, {34, 36, 46},
                              0.9);
    painter.textPixels(note, size, {255, 255, 255}, cx, bottom - h / 2.0, HAlign::Center,
                       VAlign::Middle);
  }

 private:
  Os os_;
  Log& log_;
  Clock clock_;
  double noteUntil_ = 0;
};

class SdlDisplay final : public Display {
 public:
  SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, std::optional<double> dpi)
      : window_(window), renderer_(renderer), dpi_(dpi) {}

  DisplayMetrics metrics() const override {
    DisplayMetrics m;
    SDL_GetRendererOutputSize(renderer_, &m.width, &m.height);
    if (dpi_) {
      m.vdpi = *dpi_;
      return m;
    }
    float vdpi = 0;
    const int index = SDL_GetWindowDisplayIndex(window_);
    m.vdpi = index >= 0 && SDL_GetDisplayDPI(index, nullptr, nullptr, &vdpi) == 0 && vdpi > 0
                 ? vdpi
                 : kDefaultDpi;
    return m;
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::optional<double> dpi_;
};

class SdlGraphics final : public Graphics {
 public:
  SdlGraphics(SDL_Renderer* renderer, Painter& painter, DemoAds& ads, SdlPhone& phone)
      : renderer_(renderer), painter_(painter), ads_(ads), phone_(phone) {}

  void beginFrame(Rgb margin) override { painter_.beginFrame(margin); }
  void draw(const DrawCall& call) override { painter_.draw(call); }

  void endFrame() override {
    painter_.beginOverlay();
    ads_.drawBanner(painter_);
    phone_.drawNote(painter_);
    // The interstitial covers everything, the note included.
    ads_.drawInterstitial(painter_);
    painter_.endFrame();
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  Painter& painter_;
  DemoAds& ads_;
  SdlPhone& phone_;
};

class SdlInput final : public Input {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer, Painter& painter, DemoAds& ads, bool& quit)
      : window_(window), renderer_(renderer), painter_(painter), tracker_(&ads), quit_(quit) {}

  PointerState poll() override {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    const ViewMapping mapping = ViewMapping::forOutput(ow, oh);
    const double ppx = ww > 0 ? static_cast<double>(ow) / ww : 1;
    const double ppy = wh > 0 ? static_cast<double>(oh) / wh : 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT ||
          (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
        quit_ = true;
      } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        painter_.forgetTextures();
      } else {
        tracker_.handle(e, mapping, ppx, ppy);
      }
    }
    return tracker_.take();
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Painter& painter_;
  PointerTracker tracker_;
  bool& quit_;
};

void setIcon(SDL_Window* window, const ImageManifest* images) {
  std::string paths[] = {images && !images->dir().empty() ? images->dir() + "/../icon.png" : "",
                         std::string(PELVANIS_ASSET_DIR) + "/icon.png"};
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
      return;
    }
  }
}

}  // namespace

struct SdlPlatform::Parts {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool quit = false;
  Uint64 nextFrame = 0;
  StderrLog log;
  std::unique_ptr<DemoAds> ads;
  std::unique_ptr<SdlPhone> phone;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<SdlGraphics> graphics;
  std::unique_ptr<SdlInput> input;
  std::unique_ptr<SdlDisplay> display;

  ~Parts() {
    // Textures belong to the renderer, and go before it.
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlPlatform> SdlPlatform::open(const SdlOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "window size must be positive, not " + std::to_string(options.width) + "x" +
            std::to_string(options.height);
    return nullptr;
  }
  // Mouse clicks stay mouse events; touches are followed as fingers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // With no screen at all SDL falls back to a driver that draws nowhere; a window nobody sees is
  // only wanted when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = std::string("no display: no screen to open a window on (SDL found only its ") + driver +
            " driver; set SDL_VIDEODRIVER=" + driver + " to use it anyway)";
    return nullptr;
  }
  int width = options.width;
  int height = options.height;
  SDL_Rect desk;
  if (options.fitToDesktop && SDL_GetDisplayUsableBounds(0, &desk) == 0 && desk.w > 0 &&
      desk.h > 0) {
    // Room for the window's title bar and borders too.
    const double room = std::min(0.95 * desk.w / width, 0.9 * desk.h / height);
    if (room < 1) {
      width = std::max(1, static_cast<int>(width * room));
      height = std::max(1, static_cast<int>(height * room));
    }
  }
  auto parts = std::make_unique<Parts>();
  parts->window = SDL_CreateWindow("Pelvanis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!parts->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  setIcon(parts->window, options.images);
  // No vsync: the frame loop paces itself at 30 frames per second.
  parts->renderer = SDL_CreateRenderer(parts->window, -1, SDL_RENDERER_ACCELERATED);
  if (!parts->renderer) {
    parts->renderer = SDL_CreateRenderer(parts->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!parts->renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  const Clock clock = steadyClock();
  parts->ads = std::make_unique<DemoAds>(clock);
  parts->phone = std::make_unique<SdlPhone>(options.os.value_or(platformOs()), parts->log, clock);
  parts->painter =
      std::make_unique<Painter>(parts->renderer, options.images, options.fontDir, &parts->log);
  parts->graphics =
      std::make_unique<SdlGraphics>(parts->renderer, *parts->painter, *parts->ads, *parts->phone);
  parts->input = std::make_unique<SdlInput>(parts->window, parts->renderer, *parts->painter,
                                            *parts->ads, parts->quit);
  parts->display = std::make_unique<SdlDisplay>(parts->window, parts->renderer, options.dpi);
  parts->nextFrame = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() / kFramesPerSecond;
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(parts)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
SdlPlatform::~SdlPlatform() = default;

Graphics& SdlPlatform::graphics() { return *parts_->graphics; }
Input& SdlPlatform::input() { return *parts_->input; }
Display& SdlPlatform::display() { return *parts_->display; }
Phone& SdlPlatform::phone() { return *parts_->phone; }
Ads& SdlPlatform::ads() { return *parts_->ads; }
Log& SdlPlatform::log() { return parts_->log; }
bool SdlPlatform::quitRequested() const { return parts_->quit; }

void SdlPlatform::waitForNextFrame() {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / kFramesPerSecond;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now < parts_->nextFrame) {
    // Whole milliseconds, rounded down: waking a little early beats missing the frame.
    SDL_Delay(static_cast<Uint32>((parts_->nextFrame - now) * 1000 / frequency));
    parts_->nextFrame += period;
  } else if (now - parts_->nextFrame < period) {
    // Slightly late: keep the beat.
    parts_->nextFrame += period;
  } else {
    // Far behind (a stall, a dragged window): no burst of frames to catch up.
    parts_->nextFrame = now + period;
  }
}

}  // namespace pelvanis::platform::sdl
