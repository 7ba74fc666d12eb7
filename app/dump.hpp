// The headless dump: the whole observable state as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"

namespace pelvanis::app {

nlohmann::json dumpState(engine::Runtime& rt, const platform::headless::Backends& backends);

// One recorded draw call as the dump writes it.
nlohmann::json dumpDrawCall(const platform::DrawCall& call);

}  // namespace pelvanis::app
