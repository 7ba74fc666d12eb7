// A runtime over the headless backend with the screens' and the players' kinds, for the tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_system.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "playback/playback.hpp"
#include "screens/screens.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::screens::testing {

// Press areas like those of the app's art, fixed here so that the tests do not follow the art:
// entries 222×24 (left column) and 194×24 (right), e-list tiles 120×120, back 88×52, next
// 84×52, the other buttons 60×40; all with the origin at the top left.
inline void addPressAreas(platform::ImageManifest& images) {
  auto box = [&](const std::string& name, double w, double h) {
    images.add(name, platform::ImageInfo{w, h, 0, 0, {name + ".png"}});
  };
  for (int n = 1; n <= 40; ++n) box("j" + std::to_string(n), n <= 20 ? 222 : 194, 24);
  for (int n = 1; n <= 40; ++n) box("o_back" + std::to_string(n), 88, 52);
  for (int n = 1; n <= 40; ++n) box("o_next" + std::to_string(n), 84, 52);
  for (int n = 1; n <= 10; ++n) {
    const std::string l = std::to_string(n) + "e";
    box("j" + l, 120, 120);
    box("o_back" + l, 88, 52);
    box("o_next" + l, 84, 52);
  }
  for (const char* k : {"object7", "object7e", "object34", "object250", "object256", "o_main"}) {
    box(k, 60, 40);
  }
}

// Kinds of other folders that neither clearing procedure may touch.
inline const std::vector<std::string>& foreignKinds() {
  static const std::vector<std::string> kinds = {
      "exit_iklan", "exit_promo", "o_share", "o_promo", "object77", "o_iklan", "o_morisket1"};
  return kinds;
}

// Songs 1, 2, 12, 1e and 9e have short tracks; the others are missing and silent. Written once.
inline const std::string& trackFolder() {
  static const std::string dir = pelvanis::testing::makeTrackFolder(
      "screens_world", {{0, 2}, {1, 2}, {11, 2}, {40, 2}, {48, 2}});
  return dir;
}

class World : public platform::headless::Backends {
 public:
  // The default display, 800 units high, has the tall profile: the page's buttons stand at y 507.
  explicit World(platform::DisplayMetrics metrics = {480, 800, 160},
                 platform::Os os = platform::Os::Linux)
      : Backends(metrics, os) {
    screens::registerKinds(kinds);
    playback::registerKinds(kinds);
    for (const std::string& k : foreignKinds()) kinds.add<engine::Plain>(k, 0);
    addPressAreas(images);
    audio = std::make_unique<audio::AudioSystem>(trackFolder(), log);
    rt = std::make_unique<engine::Runtime>(
        engine::Services{graphics, input, display, phone, ads, log, *audio}, kinds, images,
        engine::RuntimeOptions{.pullAudio = true});
    rt->addScreen({"blank", "", {}, {}});
    rt->addScreen({"lists", "", {}, {{"object7", 140, 380}, {"object7e", 252, 380}}});
    rt->start("blank");
    // A player finds its song's start in the pointer's move away from x = 0 on its first frame.
    input.move(240, 100);
  }

  void run(int n = 1) {
    for (int i = 0; i < n; ++i) rt->frame();
  }
  // A press at (x, y) in one frame, then the release in the next.
  void tap(double x, double y) {
    input.move(x, y);
    input.press();
    run();
    input.release();
    run();
  }
  // The kinds of the live elements in creation order.
  std::vector<std::string> kindsOnScreen() const {
    std::vector<std::string> out;
    for (const engine::Element* e : rt->elements()) out.push_back(e->kind());
    return out;
  }
  const engine::Element* only(const std::string& kind) const {
    const auto found = rt->elementsOf(kind);
    return found.size() == 1 ? found.front() : nullptr;
  }

  engine::KindRegistry kinds;
  platform::ImageManifest images;
  std::unique_ptr<audio::AudioSystem> audio;
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace pelvanis::screens::testing
