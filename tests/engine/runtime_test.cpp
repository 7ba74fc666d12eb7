// Tests of the runtime's frame phases, element lifetimes, timers, draw order and screens.
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "tests/support/silent_audio.hpp"

namespace pelvanis::engine {
namespace {

using pelvanis::testing::SilentAudio;

// Hooks per kind name, so each case wires up just the behaviour it needs.
struct Hooks {
  std::function<void(Element&)> create, step, press, timer, remove, screenEnd;
  std::function<void(Element&, const platform::Event&)> event;
};

class World;

class Probe : public Element {
 public:
  explicit Probe(World* w) : w_(w) {}
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onPress() override;
  void onTimer() override;
  void onRemove() override;
  void onScreenEnd() override;
  void onEvent(const platform::Event& e) override;
  bool sawPressed() const { return mousePressed(); }
  Runtime& runtime() const { return rt(); }

 private:
  World* w_;
};

// A runtime over the headless backend with probe kinds "a" … "e" (images 10×10 at the origin).
class World : public platform::headless::Backends {
 public:
  World() {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      kinds.add(KindInfo{name, "box", 0, [this] { return std::make_unique<Probe>(this); }});
    }
    images.add("box", platform::ImageInfo{10, 10, 0, 0, {"box.png"}});
    rt = std::make_unique<Runtime>(Services{graphics, input, display, phone, ads, log, audio},
                                   kinds, images, RuntimeOptions{.pullAudio = true});
  }
  void record(const Element& e, const std::string& what) { trace.push_back(e.kind() + ":" + what); }
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) rt->frame();
  }

  std::map<std::string, Hooks> hooks;
  std::vector<std::string> trace;
  KindRegistry kinds;
  platform::ImageManifest images;
  SilentAudio audio;
  std::unique_ptr<Runtime> rt;
};

void Probe::onCreate() {
  w_->record(*this, "create");
  if (auto& h = w_->hooks[kind()].create) h(*this);
}
void Probe::onStep() {
  w_->record(*this, "step");
  if (auto& h = w_->hooks[kind()].step) h(*this);
}
void Probe::onDraw() {
  w_->record(*this, "draw");
  Element::onDraw();
}
void Probe::onPress() {
  w_->record(*this, "press");
  if (auto& h = w_->hooks[kind()].press) h(*this);
}
void Probe::onTimer() {
  w_->record(*this, "timer@" + std::to_string(rt().frameCount()));
  if (auto& h = w_->hooks[kind()].timer) h(*this);
}
void Probe::onRemove() {
  w_->record(*this, "remove");
  if (auto& h = w_->hooks[kind()].remove) h(*this);
}
void Probe::onScreenEnd() {
  w_->record(*this, "screenEnd");
  if (auto& h = w_->hooks[kind()].screenEnd) h(*this);
}
void Probe::onEvent(const platform::Event& e) {
  w_->record(*this, "event");
  if (auto& h = w_->hooks[kind()].event) h(*this, e);
}

std::vector<std::string> only(const std::vector<std::string>& trace, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& t : trace) {
    if (t.size() > suffix.size() &&
        t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) {
      out.push_back(t);
    }
  }
  return out;
}

TEST(Runtime, CreateInsideAHandlerRunsTheCreationHandlerAtOnce) {
  World w;
  w.rt->addScreen({"s", "", {}, {{"a", 0, 0}}});
  w.hooks["a"].create = [&](Element& e) {
    w.rt->create("b", 1, 2);
    w.record(e, "after-b");
  };
  w.rt->start("s");
  EXPECT_EQ(w.trace, (std::vector<std::string>{"a:create", "b:create", "a:after-b"}));
}

TEST(Runtime, RemovalIsImmediateAndTheRemoverRunsOn) {
  struct Case {
    const char* name;
    // Which phase of frame 1 removes "b" (from a's handler), or "self" for b removing itself.
    std::string phase;
    std::vector<std::string> expectB;  // b's trace after the removal frame
  };
  const std::vector<Case> cases = {
      {"in a's step, before b steps", "step", {"b:create", "b:remove"}},
      {"in a's press, before presses reach b", "press", {"b:create", "b:remove"}},
      {"in a's timer", "timer", {"b:create", "b:remove"}},
      {"b removes itself in its step", "self", {"b:create", "b:step", "b:remove", "b:after"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.rt->addScreen({"s", "", {}, {{"a", 0, 0}, {"b", 0, 0}}});
    Element* b = nullptr;
    w.hooks["b"].create = [&](Element& e) { b = &e; };
    auto removeB = [&](Element&) {
      w.rt->remove(*b);
      w.record(*b, "gone=" + std::to_string(w.rt->count("b")));
    };
    if (c.phase == "step") w.hooks["a"].step = removeB;
    if (c.phase == "press") {
      w.hooks["a"].press = removeB;
      // a is in front of b, so a's press comes first.
      w.hooks["a"].create = [](Element& e) { e.depth = -1; };
    }
    if (c.phase == "timer") {
      w.hooks["a"].create = [](Element& e) { e.setTimer(1); };
      w.hooks["a"].timer = removeB;
    }
    if (c.phase == "self") {
      w.hooks["b"].step = [&](Element& e) {
        w.rt->remove(e);
        w.record(e, "after");
      };
    }
    w.rt->start("s");
    w.input.move(5, 5);
    if (c.phase == "press") w.input.press();
    w.run();
    std::vector<std::string> bTrace;
    for (const auto& t : w.trace) {
      if (t.rfind("b:", 0) == 0 && t.find("gone=") == std::string::npos) bTrace.push_back(t);
    }
    // The removed element gets no later press, step or draw in that frame.
    EXPECT_EQ(bTrace, c.expectB);
    if (c.phase != "self") {
      EXPECT_NE(std::find(w.trace.begin(), w.trace.end(), "b:gone=0"), w.trace.end());
    }
    EXPECT_EQ(w.rt->count("b"), 0);
  }
}

TEST(Runtime, PressesReachEveryElementUnderThePointerFrontToBack) {
  World w;
  // c lies elsewhere; a and b overlap at (5, 5). Equal depth: the later one is in front.
  w.rt->addScreen({"s", "", {}, {{"a", 0, 0}, {"b", 0, 0}, {"c", 100, 100}, {"d", 0, 0}}});
  w.hooks["d"].create = [](Element& e) { e.depth = 5; };
  // a's press creates e right under the pointer: e takes no press this frame.
  w.hooks["a"].press = [&](Element&) { w.rt->create("e", 0, 0, -50); };
  w.rt->start("s");
  w.input.move(10, 10);  // The press area's edges count.
  w.input.press();
  w.run();
  EXPECT_EQ(only(w.trace, ":press"), (std::vector<std::string>{"b:press", "a:press", "d:press"}));
}

TEST(Runtime, InputEdgesReachOnlyElementsThatExistedWhenTheFrameBegan) {
  World w;
  w.rt->addScreen({"s", "", {}, {{"a", 0, 0}}});
  std::map<std::string, bool> saw;
  for (const char* k : {"a", "b"}) {
    w.hooks[k].step = [&, k](Element& e) { saw[k] = static_cast<Probe&>(e).sawPressed(); };
  }
  w.hooks["a"].press = [&](Element&) { w.rt->create("b", 300, 300); };
  w.rt->start("s");
  w.input.move(1, 1);
  w.input.press();
  w.run();
  EXPECT_TRUE(saw["a"]);
  // b was made in the press phase: it steps this frame, but the press is not its own.
  EXPECT_FALSE(saw["b"]);
  EXPECT_EQ(only(w.trace, ":step"), (std::vector<std::string>{"a:step", "b:step"}));
}

TEST(Runtime, TimersCountFrames) {
  World w;
  w.rt->addScreen({"s", "", {}, {{"a", 0, 0}}});
  // Set to 1 in the create handler: runs out in the next frame; then every 3 frames.
  w.hooks["a"].create = [](Element& e) { e.setTimer(1); };
  w.hooks["a"].timer = [](Element& e) { e.setTimer(3); };
  w.rt->start("s");
  w.run(10);
  EXPECT_EQ(only(w.trace, "@1").size(), 1u);
  std::vector<std::string> timers;
  for (const auto& t : w.trace) {
    if (t.find("timer@") != std::string::npos) timers.push_back(t);
  }
  EXPECT_EQ(timers,
            (std::vector<std::string>{"a:timer@1", "a:timer@4", "a:timer@7", "a:timer@10"}));
}

TEST(Runtime, DrawOrderIsHigherValuesFirstTiesInCreationOrder) {
  World w;
  w.rt->addScreen({"s", "bg", {}, {{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}, {"d", 0, 0}}});
  w.hooks["b"].create = [](Element& e) { e.depth = -10; };
  w.hooks["c"].create = [](Element& e) { e.depth = 10; };
  w.rt->start("s");
  w.run();
  EXPECT_EQ(only(w.trace, ":draw"),
            (std::vector<std::string>{"c:draw", "a:draw", "d:draw", "b:draw"}));
  // The screen's background comes before every element.
  ASSERT_FALSE(w.graphics.lastFrame().empty());
  EXPECT_EQ(std::get<platform::ImageCall>(w.graphics.lastFrame().front()).image, "bg");
}

TEST(Runtime, ScreenChangeAndRestartTakeEffectAtTheEndOfTheFrame) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "change");
    World w;
    w.rt->addScreen({"one", "", {}, {{"a", 0, 0}, {"b", 0, 0}}});
    w.rt->addScreen({"two", "", {}, {{"c", 0, 0}}});
    w.hooks["a"].step = [&](Element& e) {
      if (restart) {
        w.rt->restartScreen();
      } else {
        w.rt->gotoScreen("two");
      }
      w.record(e, "asked");
    };
    w.rt->start("one");
    w.trace.clear();
    w.run();
    const std::vector<std::string> expect =
        restart ? std::vector<std::string>{"a:step",   "a:asked",     "b:step",      "a:draw",
                                           "b:draw",   "a:screenEnd", "b:screenEnd", "a:remove",
                                           "b:remove", "a:create",    "b:create"}
                : std::vector<std::string>{"a:step",   "a:asked",     "b:step",      "a:draw",
                                           "b:draw",   "a:screenEnd", "b:screenEnd", "a:remove",
                                           "b:remove", "c:create"};
    EXPECT_EQ(w.trace, expect);
    EXPECT_EQ(w.rt->screen(), restart ? "one" : "two");
  }
}

TEST(Runtime, EventsReachEveryElementAndEndingStopsTheFrames) {
  World w;
  w.rt->addScreen({"s", "", {}, {{"a", 0, 0}, {"b", 0, 0}}});
  double got = 0;
  w.hooks["b"].event = [&](Element&, const platform::Event& e) {
    got = std::get<double>(e.at("id"));
  };
  w.hooks["a"].event = [&](Element&, const platform::Event&) { w.rt->endApp(); };
  w.rt->start("s");
  w.rt->postEvent({{"id", 9817.0}});
  w.run();
  w.run(3);
  EXPECT_TRUE(w.rt->ended());
  EXPECT_EQ(w.rt->frameCount(), 1);
  // Ending stops the frame where it stands: b hears nothing more.
  EXPECT_EQ(got, 0);
}

TEST(Runtime, PullsOneFrameOfAudioPerFrame) {
  World w;
  w.rt->addScreen({"s", "", {}, {}});
  w.rt->start("s");
  w.run(4);
  EXPECT_EQ(w.audio.mixes, 4);
}

TEST(DisplayProfile, SwitchesAboveSevenHundredTwentyUnits) {
  struct Case {
    int height;
    double dpi;
    DisplayProfile want;
  };
  for (const Case& c :
       {Case{1440, 320, DisplayProfile::Short}, Case{1442, 320, DisplayProfile::Tall},
        Case{720, 160, DisplayProfile::Short}, Case{800, 160, DisplayProfile::Tall},
        Case{800, 0, DisplayProfile::Tall}, Case{700, -3, DisplayProfile::Short}}) {
    EXPECT_EQ(displayProfile({480, c.height, c.dpi}), c.want) << c.height << " px at " << c.dpi;
  }
}

}  // namespace
}  // namespace pelvanis::engine
