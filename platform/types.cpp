// Names of the platform value types.
#include "platform/types.hpp"

namespace pelvanis::platform {

const char* osName(Os os) {
  switch (os) {
    case Os::Android: return "android";
    case Os::Ios: return "ios";
    case Os::Linux: return "linux";
    case Os::Macos: return "macos";
    case Os::Windows: return "windows";
  }
  return "linux";
}

bool parseOs(const std::string& name, Os& out) {
  for (Os os : {Os::Android, Os::Ios, Os::Linux, Os::Macos, Os::Windows}) {
    if (name == osName(os)) {
      out = os;
      return true;
    }
  }
  return false;
}

const char* valignName(VAlign v) {
  switch (v) {
    case VAlign::Top: return "top";
    case VAlign::Middle: return "middle";
    case VAlign::Bottom: return "bottom";
  }
  return "top";
}

const char* halignName(HAlign h) {
  switch (h) {
    case HAlign::Left: return "left";
    case HAlign::Center: return "center";
    case HAlign::Right: return "right";
  }
  return "left";
}

}  // namespace pelvanis::platform
