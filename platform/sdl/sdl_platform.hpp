// The SDL backend: one window with its renderer, and every platform interface on top of it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads.hpp"
#include "platform/display.hpp"
#include "platform/graphics.hpp"
#include "platform/image_manifest.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/phone.hpp"
#include "platform/types.hpp"

namespace pelvanis::platform::sdl {

struct SdlOptions {
  // Window size in screen points.
  int width = 480;
  int height = 800;
  // Shrinks the window, keeping its shape, when the desktop has less room than that size.
  bool fitToDesktop = false;
  // Reported instead of the real operating system and the display's vertical density.
  std::optional<platform::Os> os;
  std::optional<double> dpi;
  // Must outlive the platform; null draws every image as a placeholder.
  const platform::ImageManifest* images = nullptr;
  // Folder with font0.ttf; system fonts stand in when it is missing.
  std::string fontDir;
};

// Graphics, input, display, phone services, demo ads and the log of a desktop window. SDL's video
// is started here and stopped when the platform goes.
class SdlPlatform {
 public:
  static constexpr int kFramesPerSecond = 30;

  // Null, with a one-line reason in `error`, when no window can be opened.
  static std::unique_ptr<SdlPlatform> open(const SdlOptions& options, std::string& error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  platform::Graphics& graphics();
  platform::Input& input();
  platform::Display& display();
  platform::Phone& phone();
  platform::Ads& ads();
  platform::Log& log();

  // The user closed the window.
  bool quitRequested() const;
  // Sleeps until the next frame is due, 30 times a second; a late frame starts the count afresh.
  void waitForNextFrame();

  struct Parts;

 private:
  explicit SdlPlatform(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace pelvanis::platform::sdl
