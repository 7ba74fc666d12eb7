// The runtime: screens of elements, run frame by frame in fixed phases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_profile.hpp"
#include "engine/element.hpp"
#include "engine/kinds.hpp"
#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/display.hpp"
#include "platform/graphics.hpp"
#include "platform/image_manifest.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/phone.hpp"

namespace pelvanis::engine {

// The outside world as the app's handlers meet it.
struct Services {
  platform::Graphics& graphics;
  platform::Input& input;
  platform::Display& display;
  platform::Phone& phone;
  platform::Ads& ads;
  platform::Log& log;
  platform::Audio& audio;
};

// The two values that outlive single elements.
struct SharedState {
  // Ticks counted by the more-apps tiles.
  double time = 0;
  std::string BANNER_ID;
};

struct ScreenStart {
  std::string kind;
  double x = 0;
  double y = 0;
};

struct Screen {
  std::string name;
  // Drawn at (0, 0) behind every element; empty for none.
  std::string background;
  // Fills the display outside the view.
  platform::Rgb margin{255, 255, 255};
  std::vector<ScreenStart> starts;
};

// The drawing state of the frame being drawn, and the calls that use it.
class DrawContext {
 public:
  static constexpr const char* kDefaultFont = "default";

  explicit DrawContext(platform::Graphics& g) : g_(g) {}

  void setColour(platform::Rgb c) { colour_ = c; }
  void setAlpha(double a) { alpha_ = a; }
  void setFont(std::string font) { font_ = std::move(font); }
  void setValign(platform::VAlign v) { valign_ = v; }
  void setHalign(platform::HAlign h) { halign_ = h; }
  platform::Rgb colour() const { return colour_; }
  double alpha() const { return alpha_; }
  const std::string& font() const { return font_; }
  platform::VAlign valign() const { return valign_; }
  platform::HAlign halign() const { return halign_; }

  void rect(double x1, double y1, double x2, double y2);
  void text(double x, double y, const std::string& text);
  void image(const std::string& image, int frame, double x, double y);

  // Black, opaque, the default font, top and left.
  void reset();

 private:
  platform::Graphics& g_;
  platform::Rgb colour_{};
  double alpha_ = 1;
  std::string font_ = kDefaultFont;
  platform::VAlign valign_ = platform::VAlign::Top;
  platform::HAlign halign_ = platform::HAlign::Left;
};

struct RuntimeOptions {
  // Headless runs pull exactly one frame of audio (1/30 s) at the end of every frame.
  bool pullAudio = false;
};

class Runtime {
 public:
  static constexpr int kFps = 30;
  static constexpr int kAudioFramesPerFrame = platform::Audio::kSampleRate / kFps;

  Runtime(Services services, const KindRegistry& kinds, const platform::ImageManifest& images,
          RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void addScreen(Screen screen);
  // Opens the first screen with its starting elements.
  void start(const std::string& screen);
  // Runs one frame: input, timers, events, presses, step, draw, end of frame.
  void frame();

  // Creates an element of a registered kind and runs its creation handler at once.
  // The kind's own draw order value holds unless one is given.
  Element* create(const std::string& kind, double x, double y);
  Element* create(const std::string& kind, double x, double y, double depth);
  // Removes at once, running the removal handler; the caller runs on to its end.
  void remove(Element& e);
  void removeKind(const std::string& kind);

  // Take effect at the end of the current frame.
  void gotoScreen(const std::string& screen);
  void restartScreen();
  void endApp() { ended_ = true; }

  // A platform event for the event phase of the next frame.
  void postEvent(platform::Event event) { events_.push_back(std::move(event)); }

  bool ended() const { return ended_; }
  const std::string& screen() const { return screen_; }
  std::int64_t frameCount() const { return frame_; }
  // Live elements in creation order.
  std::vector<Element*> elements() const;
  std::vector<Element*> elementsOf(const std::string& kind) const;
  int count(const std::string& kind) const;

  const platform::PointerState& pointer() const { return pointer_; }
  bool existedAtFrameStart(const Element& e) const { return e.id() < frameStartId_; }
  const platform::ImageInfo* imageOf(const Element& e) const;
  bool hits(const Element& e, double px, double py) const;

  DrawContext& gfx() { return draw_; }
  Services& services() { return services_; }
  platform::Audio& audio() { return services_.audio; }
  platform::Phone& phone() { return services_.phone; }
  platform::Ads& ads() { return services_.ads; }
  platform::Log& log() { return services_.log; }
  platform::DisplayMetrics display() const { return services_.display.metrics(); }
  DisplayProfile profile() const { return displayProfile(display()); }
  SharedState& state() { return state_; }
  const platform::ImageManifest& images() const { return images_; }

 private:
  friend class Element;
  void openScreen(const std::string& name);
  void endScreen();
  void compact();
  // Runs `fn` on every element alive now, in creation order, skipping any removed meanwhile.
  template <class Fn>
  void forEachExisting(Fn fn);

  Services services_;
  const KindRegistry& kinds_;
  const platform::ImageManifest& images_;
  RuntimeOptions options_;
  DrawContext draw_;
  SharedState state_;

  std::vector<Screen> screens_;
  std::vector<std::unique_ptr<Element>> elements_;
  std::vector<platform::Event> events_;
  std::vector<float> audioScratch_;
  std::string screen_;
  std::string pendingScreen_;
  bool pendingChange_ = false;
  bool ended_ = false;
  std::int64_t frame_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t frameStartId_ = 1;
  platform::PointerState pointer_;
};

}  // namespace pelvanis::engine
