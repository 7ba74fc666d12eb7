// Reading the image manifest.
#include "platform/image_manifest.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pelvanis::platform {

bool ImageManifest::load(const std::string& dir, std::string& error) {
  const std::string path = dir + "/manifest.json";
  std::ifstream in(path);
  if (!in) {
    error = "cannot read image manifest " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), dir, error);
}

bool ImageManifest::parse(const std::string& text, const std::string& dir, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("images") ||
      !doc["images"].is_object()) {
    error = "image manifest in " + dir + " is not a JSON object with an \"images\" map";
    return false;
  }
  std::map<std::string, ImageInfo> images;
  for (const auto& [name, entry] : doc["images"].items()) {
    ImageInfo info;
    try {
      info.width = entry.at("width").get<double>();
      info.height = entry.at("height").get<double>();
      info.xorigin = entry.value("xorigin", 0.0);
      info.yorigin = entry.value("yorigin", 0.0);
      info.frames = entry.at("frames").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
      error = "image manifest entry \"" + name + "\" needs width, height and frames";
      return false;
    }
    if (info.width <= 0 || info.height <= 0 || info.frames.empty()) {
      error = "image manifest entry \"" + name + "\" has no size or no frames";
      return false;
    }
    images.emplace(name, std::move(info));
  }
  images_ = std::move(images);
  dir_ = dir;
  return true;
}

const ImageInfo* ImageManifest::find(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace pelvanis::platform
