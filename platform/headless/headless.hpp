// The headless backend: every platform interface, driven by a script and recording what it is
// asked.
#pragma once

#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/display.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/phone.hpp"

namespace pelvanis::platform::headless {

// Keeps the draw calls of the frame being drawn and of the last finished frame.
class RecordingGraphics final : public Graphics {
 public:
  void beginFrame(Rgb margin) override;
  void draw(const DrawCall& call) override;
  void endFrame() override;

  const std::vector<DrawCall>& lastFrame() const { return last_; }
  Rgb lastMargin() const { return lastMargin_; }

 private:
  std::vector<DrawCall> current_;
  std::vector<DrawCall> last_;
  Rgb margin_{};
  Rgb lastMargin_{};
};

// Pointer state set by the script; edges are consumed by the frame that polls them.
class ScriptedInput final : public Input {
 public:
  PointerState poll() override;

  void move(double x, double y);
  void press();
  void release();

 private:
  double x_ = 0, y_ = 0;
  bool down_ = false;
  bool pendingPress_ = false;
  bool pendingRelease_ = false;
};

class FixedDisplay final : public Display {
 public:
  explicit FixedDisplay(DisplayMetrics metrics) : metrics_(metrics) {}
  DisplayMetrics metrics() const override { return metrics_; }
  void set(DisplayMetrics metrics) { metrics_ = metrics; }

 private:
  DisplayMetrics metrics_;
};

class RecordingPhone final : public Phone {
 public:
  explicit RecordingPhone(Os os) : os_(os) {}
  Os os() const override { return os_; }
  void powerSavingOff() override { wakeLock_ = true; }
  void openUrl(const std::string& url) override { urls_.push_back(url); }
  void share(const std::string& text) override { shares_.push_back(text); }

  bool wakeLock() const { return wakeLock_; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::string>& shares() const { return shares_; }

 private:
  Os os_;
  bool wakeLock_ = false;
  std::vector<std::string> urls_;
  std::vector<std::string> shares_;
};

class RecordingLog final : public Log {
 public:
  void line(const std::string& text) override { lines_.push_back(text); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

struct AdsCall {
  std::string op;
  std::vector<EventValue> args;
};

// Reports a 320x50 banner. The interstitial status and the result events come from the script.
// Every call is recorded except the status query, which an ad element makes every frame.
class ScriptedAds final : public Ads {
 public:
  static constexpr double kBannerWidth = 320;
  static constexpr double kBannerHeight = 50;

  void setAudience(const AdAudience& audience) override { audience_ = audience; }
  void initialiseBanner(const std::string& unitId) override;
  void initialiseInterstitial(const std::string& unitId, const std::string& appId) override;
  double bannerWidth() override;
  double bannerHeight() override;
  void moveBanner(double x, double y) override;
  void addBannerAt(const std::string& unitId, int kind, double x, double y) override;
  void loadInterstitial() override;
  std::string interstitialStatus() override { return status_; }
  void showInterstitial() override;
  std::vector<Event> takeEvents() override;

  void setStatus(std::string status) { status_ = std::move(status); }
  void post(Event event) { pending_.push_back(std::move(event)); }

  const std::vector<AdsCall>& calls() const { return calls_; }
  int interstitialsShown() const { return shown_; }
  const AdAudience& audience() const { return audience_; }

 private:
  AdAudience audience_;
  std::string status_;
  std::vector<Event> pending_;
  std::vector<AdsCall> calls_;
  int shown_ = 0;
};

// One of each headless backend but the audio, as a headless run or a test wires them to a runtime.
struct Backends {
  explicit Backends(DisplayMetrics metrics = {480, 800, 160}, Os os = Os::Linux)
      : display(metrics), phone(os) {}

  RecordingGraphics graphics;
  ScriptedInput input;
  FixedDisplay display;
  RecordingPhone phone;
  ScriptedAds ads;
  RecordingLog log;
};

}  // namespace pelvanis::platform::headless
