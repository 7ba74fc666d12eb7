// Draws one recorded frame offscreen with the window's painter and saves it as PNG.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/image_manifest.hpp"
#include "platform/types.hpp"

namespace pelvanis::platform::sdl {

// Renders `calls` at `width` x `height` display pixels with the same view mapping as the window, on
// a software renderer that needs no display. False, with a one-line reason in `error`, on failure.
bool saveScreenshot(const std::vector<platform::DrawCall>& calls, platform::Rgb margin,
                    const platform::ImageManifest& images, const std::string& fontDir, int width,
                    int height, const std::string& pngPath, std::string& error);

}  // namespace pelvanis::platform::sdl
