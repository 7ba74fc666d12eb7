// The headless dump.
#include "app/dump.hpp"

#include <cmath>

namespace pelvanis::app {

namespace {

using nlohmann::json;

json rgb(platform::Rgb c) { return json::array({c.r, c.g, c.b}); }

json value(const platform::EventValue& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  return std::get<std::string>(v);
}

}  // namespace

json dumpDrawCall(const platform::DrawCall& call) {
  return std::visit(
      [](const auto& c) -> json {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, platform::RectCall>) {
          return {{"op", "rect"}, {"x1", c.x1}, {"y1", c.y1}, {"x2", c.x2},
                  {"y2", c.y2},   {"rgb", rgb(c.rgb)},        {"alpha", c.alpha}};
        } else if constexpr (std::is_same_v<T, platform::TextCall>) {
          return {{"op", "text"},
                  {"x", c.x},
                  {"y", c.y},
                  {"text", c.text},
                  {"rgb", rgb(c.rgb)},
                  {"font", c.font},
                  {"valign", platform::valignName(c.valign)},
                  {"halign", platform::halignName(c.halign)}};
        } else {
          return {{"op", "image"}, {"image", c.image}, {"frame", c.frame}, {"x", c.x}, {"y", c.y}};
        }
      },
      call);
}

json dumpState(engine::Runtime& rt, const platform::headless::Backends& b) {
  json out;
  out["frame"] = rt.frameCount();
  out["screen"] = rt.screen();
  out["ended"] = rt.ended();

  json elements = json::array();
  json players = json::array();
  for (const engine::Element* e : rt.elements()) {
    elements.push_back({{"kind", e->kind()}, {"x", e->x}, {"y", e->y}, {"depth", e->depth}});
    if (const char* group = e->dumpGroup(); group && std::string_view(group) == "players") {
      players.push_back(e->dumpFields());
    }
  }
  out["elements"] = std::move(elements);
  out["players"] = std::move(players);

  json voices = json::array();
  for (const auto& v : rt.audio().voices()) {
    voices.push_back(
        {{"track", v.track}, {"position", v.position}, {"paused", v.paused}, {"repeat", v.repeat}});
  }
  json offsets = json::object();
  for (const auto& [track, offset] : rt.audio().startOffsets()) offsets[std::to_string(track)] = offset;
  out["audio"] = {{"voices", std::move(voices)}, {"offsets", std::move(offsets)}};

  out["globals"] = {{"time", rt.state().time}, {"BANNER_ID", rt.state().BANNER_ID}};
  out["wake_lock"] = b.phone.wakeLock();
  out["urls"] = b.phone.urls();
  out["shares"] = b.phone.shares();
  out["log"] = b.log.lines();

  json calls = json::array();
  for (const auto& c : b.ads.calls()) {
    json args = json::array();
    for (const auto& a : c.args) args.push_back(value(a));
    calls.push_back({{"op", c.op}, {"args", std::move(args)}});
  }
  out["ads"] = {{"calls", std::move(calls)}, {"interstitials_shown", b.ads.interstitialsShown()}};

  json draw = json::array();
  for (const auto& call : b.graphics.lastFrame()) draw.push_back(dumpDrawCall(call));
  out["draw"] = std::move(draw);
  return out;
}

}  // namespace pelvanis::app
