// The debug log.
#pragma once

#include <string>

namespace pelvanis::platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(const std::string& text) = 0;
};

}  // namespace pelvanis::platform
