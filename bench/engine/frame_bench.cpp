// One headless frame (input, step, draw into the recorder) on a screen of 42 plain elements.
#include <benchmark/benchmark.h>

#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"
#include "tests/support/silent_audio.hpp"

namespace {

using namespace pelvanis;

void BM_HeadlessFrame42Elements(benchmark::State& state) {
  platform::headless::Backends b;
  pelvanis::testing::SilentAudio audio;
  platform::ImageManifest images;
  engine::KindRegistry kinds;
  engine::Screen screen{"bench", "bg", {}, {}};
  for (int i = 0; i < 42; ++i) {
    const std::string name = "k" + std::to_string(i);
    kinds.add<engine::Plain>(name, static_cast<double>(i % 7));
    images.add(name, platform::ImageInfo{40, 24, 0, 0, {name + ".png"}});
    screen.starts.push_back(
        {name, static_cast<double>(i % 2) * 230, static_cast<double>(i / 2) * 27});
  }
  engine::Runtime rt({b.graphics, b.input, b.display, b.phone, b.ads, b.log, audio}, kinds, images);
  rt.addScreen(screen);
  rt.start("bench");
  int n = 0;
  for (auto _ : state) {
    // A press every tenth frame exercises the hit tests too.
    b.input.move(static_cast<double>(n % 480), static_cast<double>(n % 600));
    if (++n % 10 == 0) b.input.press();
    rt.frame();
    benchmark::DoNotOptimize(b.graphics.lastFrame().data());
  }
}
BENCHMARK(BM_HeadlessFrame42Elements);

}  // namespace

BENCHMARK_MAIN();
