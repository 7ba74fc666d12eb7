// The image manifest: each image's size, origin and frame files, in view units.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pelvanis::platform {

struct ImageInfo {
  double width = 0;
  double height = 0;
  // The origin's distances from the image's left and top edges.
  double xorigin = 0;
  double yorigin = 0;
  // One file per frame, relative to the manifest's folder.
  std::vector<std::string> frames;
};

class ImageManifest {
 public:
  // Reads `dir`/manifest.json. On failure returns false and says why in `error`.
  bool load(const std::string& dir, std::string& error);
  // Parses manifest text; `dir` is kept for resolving frame files.
  bool parse(const std::string& text, const std::string& dir, std::string& error);

  const ImageInfo* find(const std::string& name) const;
  const std::map<std::string, ImageInfo>& images() const { return images_; }
  const std::string& dir() const { return dir_; }
  void add(const std::string& name, ImageInfo info) { images_[name] = std::move(info); }

 private:
  std::string dir_;
  std::map<std::string, ImageInfo> images_;
};

}  // namespace pelvanis::platform
