// Plain value types shared by every platform interface and the layers above them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace pelvanis::platform {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class VAlign { Top, Middle, Bottom };
enum class HAlign { Left, Center, Right };

enum class Os { Android, Ios, Linux, Macos, Windows };

// Names as the command line and the dump spell them.
const char* osName(Os os);
bool parseOs(const std::string& name, Os& out);
const char* valignName(VAlign v);
const char* halignName(HAlign h);

// An asynchronous platform event: a map of keys to numbers or texts.
using EventValue = std::variant<double, std::string>;
using Event = std::map<std::string, EventValue>;

}  // namespace pelvanis::platform
