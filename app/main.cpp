// pelvanis: the window and the sound, or the headless driver with --headless.
#include <SDL.h>

#include <fstream>
#include <iostream>

#include "app/app.hpp"
#include "app/headless_app.hpp"
#include "app/options.hpp"
#include "audio/audio_system.hpp"
#include "platform/sdl/audio_output.hpp"
#include "platform/sdl/screenshot.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace {

using namespace pelvanis;

bool screenshot(app::HeadlessApp& a, const std::string& path, std::string& error) {
  const auto m = a.display().metrics();
  return platform::sdl::saveScreenshot(a.graphics().lastFrame(), a.graphics().lastMargin(),
                                       a.images(), app::assetDir() + "/fonts", m.width, m.height,
                                       path, error);
}

int runHeadless(const app::Options& o) {
  app::HeadlessSetup setup;
  if (o.width) setup.display.width = *o.width;
  if (o.height) setup.display.height = *o.height;
  if (o.dpi) setup.display.vdpi = *o.dpi;
  if (o.os) setup.os = *o.os;
  setup.soundDir = o.sounds;
  std::ifstream file;
  if (!o.script.empty()) {
    file.open(o.script);
    if (!file) {
      std::cerr << "pelvanis: cannot read script " << o.script << "\n";
      return 2;
    }
  }
  app::HeadlessApp headless(setup);
  return app::runScript(headless, o.script.empty() ? std::cin : file, std::cout, std::cerr,
                        screenshot);
}

int runWindow(const app::Options& o) {
  const std::string assets = app::assetDir();
  platform::ImageManifest images;
  std::string error;
  const bool imagesOk = images.load(assets + "/images", error);

  platform::sdl::SdlOptions so;
  if (o.width) so.width = *o.width;
  if (o.height) so.height = *o.height;
  // A size asked for on the command line is kept as it is.
  so.fitToDesktop = !o.width;
  so.os = o.os;
  so.dpi = o.dpi;
  so.images = &images;
  so.fontDir = assets + "/fonts";
  auto sdl = platform::sdl::SdlPlatform::open(so, error);
  if (!sdl) {
    std::cerr << "pelvanis: " << error << "\n";
    return 1;
  }
  if (!imagesOk) sdl->log().line(error);

  audio::AudioSystem audio(o.sounds.empty() ? assets + "/sounds" : o.sounds, sdl->log());
  platform::sdl::AudioOutput output;
  output.open(audio, sdl->log());

  const engine::KindRegistry kinds = app::makeKinds();
  engine::Services services{sdl->graphics(), sdl->input(), sdl->display(), sdl->phone(),
                            sdl->ads(),      sdl->log(),   audio};
  engine::Runtime rt(services, kinds, images);
  sdl->ads().setAudience(platform::AdAudience{});
  app::addScreens(rt);
  rt.start(app::kFirstScreen);
  while (!rt.ended() && !sdl->quitRequested()) {
    rt.frame();
    sdl->waitForNextFrame();
  }
  audio.stopAll();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  int status = 0;
  std::string message;
  if (app::parseOptions(argc, argv, options, status, message) == app::ParseResult::Exit) {
    (status == 0 ? std::cout : std::cerr) << message << (message.ends_with('\n') ? "" : "\n");
    return status;
  }
  return options.headless ? runHeadless(options) : runWindow(options);
}
