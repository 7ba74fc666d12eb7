// An element of a screen, and the eight handlers its kind may supply.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/types.hpp"

namespace pelvanis::engine {

class Runtime;
struct KindInfo;

class Element {
 public:
  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  // Handlers. The runtime calls them; the defaults do nothing, except that the default draw
  // handler draws frame 0 of the kind's image at the element's position.
  virtual void onCreate() {}
  virtual void onStep() {}
  virtual void onDraw();
  virtual void onPress() {}
  virtual void onTimer() {}
  virtual void onRemove() {}
  virtual void onScreenEnd() {}
  virtual void onEvent(const platform::Event&) {}

  // The dump lists elements whose group is not empty under that key, with these fields.
  virtual const char* dumpGroup() const { return nullptr; }
  virtual nlohmann::json dumpFields() const { return nlohmann::json::object(); }

  const std::string& kind() const;
  const KindInfo& kindInfo() const { return *info_; }
  std::uint64_t id() const { return id_; }
  bool alive() const { return alive_; }

  double x = 0;
  double y = 0;
  // Draw order value: lower is drawn later, in front.
  double depth = 0;

  // Runs the timer handler `frames` frames from now (at least 1); 0 or less switches it off.
  void setTimer(int frames);

 protected:
  Runtime& rt() const { return *rt_; }

  // Input as this element sees it: edges only reach elements that existed when the frame began.
  double mouseX() const;
  double mouseY() const;
  bool mousePressed() const;
  bool mouseReleased() const;

 private:
  friend class Runtime;
  Runtime* rt_ = nullptr;
  const KindInfo* info_ = nullptr;
  std::uint64_t id_ = 0;
  bool alive_ = true;
  std::int64_t timerDue_ = -1;
};

}  // namespace pelvanis::engine
