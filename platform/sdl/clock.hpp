// A clock in seconds that tests can replace.
#pragma once

#include <chrono>
#include <functional>

namespace pelvanis::platform::sdl {

using Clock = std::function<double()>;

// Seconds on a monotonic clock.
inline Clock steadyClock() {
  return [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

}  // namespace pelvanis::platform::sdl
