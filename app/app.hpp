// The app as a whole: its element kinds, its three screens and their starting elements.
#pragma once

#include <string>
#include <vector>

#include "engine/kinds.hpp"
#include "engine/runtime.hpp"

namespace pelvanis::app {

inline constexpr const char* kFirstScreen = "cover";

// Every element kind of the app.
engine::KindRegistry makeKinds();

// The screens `cover` (title), `rm_main` (home) and `room3` (exit) with their starting elements.
std::vector<engine::Screen> screens();

// Adds the app's screens to a runtime.
void addScreens(engine::Runtime& rt);

// Folder of the app's own assets; PELVANIS_ASSETS in the environment overrides it.
std::string assetDir();

}  // namespace pelvanis::app
