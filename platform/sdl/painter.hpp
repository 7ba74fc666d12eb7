// Draws the app's frames and the backend's overlays on any SDL_Renderer, window or offscreen.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/image_manifest.hpp"
#include "platform/log.hpp"
#include "platform/sdl/view.hpp"

namespace pelvanis::platform::sdl {

// The renderer has no logical size or scale: every coordinate is mapped to whole output pixels
// here, so every renderer (software or GL) shows the same pixels.
class Painter {
 public:
  // Text sizes of the app's two fonts, in view units.
  static constexpr double kFont0Size = 15;
  static constexpr double kDefaultFontSize = 18;
  // Rendered texts unused for this many frames are dropped.
  static constexpr int kTextKeepFrames = 8;
  // Images are rasterised at most this many pixels a side.
  static constexpr int kMaxImageSide = 8192;

  // `images` and `log` may be null; both must outlive the painter, as must `renderer`.
  Painter(SDL_Renderer* renderer, const ImageManifest* images, const std::string& fontDir,
          Log* log);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Starts a frame at the renderer's output size: fills it with `margin` and clips to the view.
  void beginFrame(Rgb margin);
  void draw(const DrawCall& call);
  // Lifts the view's clip so overlays can cover the whole output, margins included.
  void beginOverlay();
  // Ends the frame (the caller presents it) and drops stale texts.
  void endFrame();

  // Drops every cached texture, as after the renderer lost them (a phone app sent to the
  // background); they are made again when next drawn.
  void forgetTextures();

  const ViewMapping& mapping() const { return mapping_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Overlay drawing in output pixels.
  void fillPixels(const PixelRect& r, Rgb rgb, double alpha = 1);
  void outlinePixels(const PixelRect& r, int thickness, Rgb rgb, double alpha = 1);
  void fillRoundedPixels(const PixelRect& r, int radius, Rgb rgb, double alpha = 1);
  // Convex quadrilaterals, four corners each in order, in output pixels.
  void fillQuads(const std::vector<SDL_FPoint>& corners, Rgb rgb, double alpha = 1);
  // A text whose anchor (x, y) is placed by the alignments; `pixelSize` is the font's size.
  void textPixels(const std::string& text, int pixelSize, Rgb rgb, double x, double y,
                  HAlign halign, VAlign valign);
  // Width and height of a text at `pixelSize`; 0 x 0 when no font is available.
  std::pair<int, int> measureText(const std::string& text, int pixelSize);

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lastUsed = 0;
  };
  struct ImageEntry {
    // Null when the file could not be loaded.
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  void drawRect(const RectCall& call);
  void drawText(const TextCall& call);
  void drawImage(const ImageCall& call);
  void drawPlaceholder(const std::string& name, double left, double top, double width,
                       double height);
  void setColour(Rgb rgb, double alpha);
  TTF_Font* font(int pixelSize);
  const TextEntry* text(const std::string& text, int pixelSize, Rgb rgb, HAlign halign);
  SDL_Texture* imageTexture(const std::string& name, int frame, const ImageInfo& info, int width,
                            int height);
  void logOnce(const std::string& key, const std::string& line);

  SDL_Renderer* renderer_;
  const ImageManifest* images_;
  Log* log_;
  std::string fontPath_;
  ViewMapping mapping_;
  PixelRect viewClip_;
  bool ttfStarted_ = false;
  int frame_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::map<std::pair<std::string, int>, ImageEntry> textures_;
  std::set<std::string> logged_;
};

}  // namespace pelvanis::platform::sdl
