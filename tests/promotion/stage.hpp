// A runtime over the headless backends with the promotion and ads kinds on the app's screens:
// the exit controls on "room3", the store links and the banner on "cover".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads.hpp"
#include "app/app.hpp"
#include "audio/audio_system.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "promotion/promotion.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::testing {

// A stand-in for the screen button o_main, which another folder builds: only its image counts here.
inline constexpr const char* kMainButton = "o_main";

struct Placed {
  std::string kind;
  double x;
  double y;
  double depth;
  friend bool operator==(const Placed&, const Placed&) = default;
};

class Stage : public platform::headless::Backends {
 public:
  explicit Stage(platform::DisplayMetrics metrics = {480, 800, 160})
      : Backends(metrics, platform::Os::Android) {
    promotion::registerKinds(kinds);
    ads::registerKinds(kinds);
    kinds.add<engine::Plain>(kMainButton, -100);
    // Sizes as the app's images have them: tiles, links and exit controls, the close button.
    for (const char* k : {"o_tevrino", "o_halvaro", "o_morisket", "o_quenlit"}) box(k, 224, 220);
    for (const char* k :
         {"o_tevrino1", "o_halvaro1", "o_morisket1", "o_quenlit1", "o_promo", "object77"}) {
      box(k, 104, 104);
    }
    for (const char* k : {"o_share", "o_main", "exit_promo", "exit_iklan"}) box(k, 120, 64);
    box("exit_game", 44, 44);
    box("o_sarvelin", 480, 600);
    audio =
        std::make_unique<audio::AudioSystem>(makeTrackFolder("promotion", {{0, 1.0}}), audioLog);
    rt = std::make_unique<engine::Runtime>(
        engine::Services{graphics, input, display, phone, ads, log, *audio}, kinds, images,
        engine::RuntimeOptions{.pullAudio = true});
    // The app's own screens, with only the starting elements of the kinds registered here and no
    // backgrounds, so a frame draws just the elements under test.
    for (engine::Screen screen : app::screens()) {
      screen.background.clear();
      std::erase_if(screen.starts, [&](const engine::ScreenStart& s) { return !kinds.find(s.kind); });
      rt->addScreen(std::move(screen));
    }
  }

  void run(int n = 1) {
    for (int i = 0; i < n; ++i) rt->frame();
  }
  // Presses at (x, y) in the next frame and runs it; the release follows in the frame after.
  void pressAt(double x, double y) {
    input.move(x, y);
    input.press();
    run();
    input.release();
  }
  // Presses the middle of the first element of `kind`.
  void pressKind(const std::string& kind) {
    const auto found = rt->elementsOf(kind);
    ASSERT_FALSE(found.empty()) << kind;
    const platform::ImageInfo* img = images.find(kind);
    ASSERT_NE(img, nullptr) << kind;
    pressAt(found.front()->x + img->width / 2, found.front()->y + img->height / 2);
  }

  std::vector<Placed> placed() const {
    std::vector<Placed> out;
    for (const engine::Element* e : rt->elements())
      out.push_back({e->kind(), e->x, e->y, e->depth});
    return out;
  }
  std::vector<std::string> kindsShown() const {
    std::vector<std::string> out;
    for (const engine::Element* e : rt->elements()) out.push_back(e->kind());
    return out;
  }

  engine::KindRegistry kinds;
  platform::ImageManifest images;
  // The audio system names its missing tracks here, apart from the app's own debug log.
  platform::headless::RecordingLog audioLog;
  std::unique_ptr<audio::AudioSystem> audio;
  std::unique_ptr<engine::Runtime> rt;

 private:
  void box(const char* kind, double w, double h) {
    images.add(kind, platform::ImageInfo{w, h, 0, 0, {std::string(kind) + ".png"}});
  }
};

}  // namespace pelvanis::testing
