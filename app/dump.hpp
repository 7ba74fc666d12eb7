// The headless dump: the whole observable state as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"

namespace pelvanis::app {

struct HeadlessBackends {
  platform::headless::RecordingGraphics& graphics;
  platform::headless::RecordingPhone& phone;
  platform::headless::RecordingLog& log;
  platform::headless::ScriptedAds& ads;
};

nlohmann::json dumpState(engine::Runtime& rt, const HeadlessBackends& backends);

// One recorded draw call as the dump writes it.
nlohmann::json dumpDrawCall(const platform::DrawCall& call);

}  // namespace pelvanis::app
