// Phone services: the operating system, power saving, web addresses and the share sheet.
#pragma once

#include <string>

#include "platform/types.hpp"

namespace pelvanis::platform {

class Phone {
 public:
  virtual ~Phone() = default;
  virtual Os os() const = 0;
  // Keeps the screen on; nothing switches it back.
  virtual void powerSavingOff() = 0;
  // Hands the address to the browser or the store. Fire and forget: the outcome is not reported.
  virtual void openUrl(const std::string& url) = 0;
  // Hands a text to the share facility of the system.
  virtual void share(const std::string& text) = 0;
};

}  // namespace pelvanis::platform
