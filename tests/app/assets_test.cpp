// Tests that the app's own assets cover everything it draws and plays.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.hpp"
#include "audio/audio_system.hpp"
#include "platform/headless/headless.hpp"
#include "platform/image_manifest.hpp"

namespace pelvanis::app {
namespace {

TEST(Assets, EveryImageTheAppDrawsIsInTheManifestWithItsFiles) {
  platform::ImageManifest images;
  std::string error;
  ASSERT_TRUE(images.load(assetDir() + "/images", error)) << error;

  std::vector<std::string> needed = {"spr_button", "spr_play", "spr_loop"};
  const engine::KindRegistry kinds = makeKinds();
  for (const auto& [name, info] : kinds.all()) {
    if (!info.image.empty()) needed.push_back(info.image);
  }
  for (const engine::Screen& screen : screens()) needed.push_back(screen.background);

  for (const std::string& name : needed) {
    const platform::ImageInfo* img = images.find(name);
    ASSERT_NE(img, nullptr) << name;
    for (const std::string& file : img->frames) {
      EXPECT_TRUE(std::filesystem::is_regular_file(images.dir() + "/" + file)) << name << ": " << file;
    }
  }
  // The player's two buttons have two frames each: off and on.
  EXPECT_EQ(images.find("spr_play")->frames.size(), 2u);
  EXPECT_EQ(images.find("spr_loop")->frames.size(), 2u);
}

TEST(Assets, AllFiftyTracksDecodeWithinTheirLengthLimits) {
  platform::headless::RecordingLog log;
  audio::AudioSystem audio(assetDir() + "/sounds", log);
  for (int track = 0; track < 50; ++track) {
    const double seconds = audio.length(platform::AudioHandle::sound(track));
    EXPECT_GE(seconds, 40.0) << "track " << track;
    EXPECT_LE(seconds, 150.0) << "track " << track;
    // A length near a whole second would let a repeat-off ending slip past its last reading.
    const double fraction = seconds - std::floor(seconds);
    EXPECT_GT(fraction, 0.1) << "track " << track;
    EXPECT_LT(fraction, 0.9) << "track " << track;
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace pelvanis::app
