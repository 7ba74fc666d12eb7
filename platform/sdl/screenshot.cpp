// Offscreen screenshots on a software renderer.
#include "platform/sdl/screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/painter.hpp"

namespace pelvanis::platform::sdl {

namespace {

// Largest side accepted, far beyond any phone, so a typo cannot ask for gigabytes.
constexpr int kMaxSide = 8192;

}  // namespace

bool saveScreenshot(const std::vector<DrawCall>& calls, Rgb margin, const ImageManifest& images,
                    const std::string& fontDir, int width, int height, const std::string& pngPath,
                    std::string& error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "screenshot size " + std::to_string(width) + "x" + std::to_string(height) +
            " is not between 1 and " + std::to_string(kMaxSide) + " pixels a side";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make a screenshot surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  {
    Painter painter(renderer, &images, fontDir, nullptr);
    painter.beginFrame(margin);
    for (const DrawCall& call : calls) painter.draw(call);
    painter.endFrame();
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyRenderer(renderer);
  bool ok = true;
  if (IMG_SavePNG(surface, pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + ": " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace pelvanis::platform::sdl
