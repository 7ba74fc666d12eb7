// The app on the headless backend: every behaviour, frame by frame, and a script to drive it.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "audio/audio_system.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "platform/image_manifest.hpp"

namespace pelvanis::app {

struct HeadlessSetup {
  platform::DisplayMetrics display{480, 800, 160};
  platform::Os os = platform::Os::Linux;
  // Empty: the app's own tracks.
  std::string soundDir;
  // Empty: the app's own images.
  std::string imageDir;
};

class HeadlessApp {
 public:
  explicit HeadlessApp(const HeadlessSetup& setup);
  ~HeadlessApp();

  void frames(int n);
  // The pointer stands at (x, y) from the next frame on.
  void move(double x, double y) { b_.input.move(x, y); }
  void press() { b_.input.press(); }
  void release() { b_.input.release(); }
  // move, press, one frame, release, one frame.
  void tap(double x, double y);
  nlohmann::json dump();

  engine::Runtime& runtime() { return *runtime_; }
  platform::Audio& audio() { return *audio_; }
  platform::headless::RecordingGraphics& graphics() { return b_.graphics; }
  platform::headless::RecordingPhone& phone() { return b_.phone; }
  platform::headless::RecordingLog& log() { return b_.log; }
  platform::headless::ScriptedAds& ads() { return b_.ads; }
  platform::headless::FixedDisplay& display() { return b_.display; }
  const platform::ImageManifest& images() const { return images_; }

 private:
  platform::headless::Backends b_;
  platform::ImageManifest images_;
  std::unique_ptr<audio::AudioSystem> audio_;
  engine::KindRegistry kinds_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// Saves the last frame drawn as a PNG; returns false with a one-line reason.
using ScreenshotFn = std::function<bool(HeadlessApp&, const std::string& path, std::string& error)>;

// Runs a script. Returns the exit status: 0, or 2 after a bad line (one line on `err`).
int runScript(HeadlessApp& app, std::istream& script, std::ostream& out, std::ostream& err,
              const ScreenshotFn& screenshot);

}  // namespace pelvanis::app
