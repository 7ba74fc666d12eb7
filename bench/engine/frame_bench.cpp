// One headless frame (input, step, draw into the recorder) on a screen of 42 plain elements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

#include "engine/runtime.hpp"
#include "platform/headless/headless.hpp"

namespace {

using namespace pelvanis;

class QuietAudio final : public platform::Audio {
 public:
  platform::AudioHandle start(platform::AudioHandle, int, bool) override { return {}; }
  bool isPlaying(platform::AudioHandle) const override { return false; }
  bool isPaused(platform::AudioHandle) const override { return false; }
  void pause(platform::AudioHandle) override {}
  void resume(platform::AudioHandle) override {}
  void stop(platform::AudioHandle) override {}
  void setPosition(platform::AudioHandle, double) override {}
  double position(platform::AudioHandle) const override { return 0; }
  double length(platform::AudioHandle) const override { return 0; }
  void stopAll() override {}
  void mix(float* out, int frames) override { std::fill(out, out + 2 * frames, 0.0f); }
  std::vector<platform::VoiceInfo> voices() const override { return {}; }
  std::map<int, double> startOffsets() const override { return {}; }
};

void BM_HeadlessFrame42Elements(benchmark::State& state) {
  platform::headless::RecordingGraphics graphics;
  platform::headless::ScriptedInput input;
  platform::headless::FixedDisplay display({480, 800, 160});
  platform::headless::RecordingPhone phone(platform::Os::Linux);
  platform::headless::ScriptedAds ads;
  platform::headless::RecordingLog log;
  QuietAudio audio;
  platform::ImageManifest images;
  engine::KindRegistry kinds;
  engine::Screen screen{"bench", "bg", {}, {}};
  for (int i = 0; i < 42; ++i) {
    const std::string name = "k" + std::to_string(i);
    kinds.add<engine::Plain>(name, static_cast<double>(i % 7));
    images.add(name, platform::ImageInfo{40, 24, 0, 0, {name + ".png"}});
    screen.starts.push_back({name, static_cast<double>(i % 2) * 230, static_cast<double>(i / 2) * 27});
  }
  engine::Runtime rt({graphics, input, display, phone, ads, log, audio}, kinds, images);
  rt.addScreen(screen);
  rt.start("bench");
  int n = 0;
  for (auto _ : state) {
    // A press every tenth frame exercises the hit tests too.
    input.move(static_cast<double>(n % 480), static_cast<double>(n % 600));
    if (++n % 10 == 0) input.press();
    rt.frame();
    benchmark::DoNotOptimize(graphics.lastFrame().data());
  }
}
BENCHMARK(BM_HeadlessFrame42Elements);

}  // namespace

BENCHMARK_MAIN();
