// The app on the headless backend, and its script.
#include "app/headless_app.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/app.hpp"
#include "app/dump.hpp"

namespace pelvanis::app {

HeadlessApp::HeadlessApp(const HeadlessSetup& setup) : b_(setup.display, setup.os) {
  const std::string assets = assetDir();
  std::string error;
  if (!images_.load(setup.imageDir.empty() ? assets + "/images" : setup.imageDir, error)) {
    b_.log.line(error);
  }
  audio_ = std::make_unique<audio::AudioSystem>(
      setup.soundDir.empty() ? assets + "/sounds" : setup.soundDir, b_.log);
  kinds_ = makeKinds();
  engine::Services services{b_.graphics, b_.input, b_.display, b_.phone, b_.ads, b_.log, *audio_};
  runtime_ = std::make_unique<engine::Runtime>(services, kinds_, images_,
                                               engine::RuntimeOptions{.pullAudio = true});
  b_.ads.setAudience(platform::AdAudience{});
  addScreens(*runtime_);
  runtime_->start(kFirstScreen);
}

HeadlessApp::~HeadlessApp() = default;

void HeadlessApp::frames(int n) {
  for (int i = 0; i < n; ++i) runtime_->frame();
}

void HeadlessApp::tap(double x, double y) {
  move(x, y);
  press();
  frames(1);
  release();
  frames(1);
}

nlohmann::json HeadlessApp::dump() {
  return dumpState(*runtime_, b_);
}

namespace {

bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool count(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out >= 0;
}

// Converts a JSON object of numbers and texts into a platform event.
bool toEvent(const std::string& text, platform::Event& out, std::string& why) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "event wants a JSON object";
    return false;
  }
  for (const auto& [key, v] : j.items()) {
    if (v.is_number()) {
      out[key] = v.get<double>();
    } else if (v.is_string()) {
      out[key] = v.get<std::string>();
    } else if (v.is_boolean()) {
      out[key] = v.get<bool>() ? 1.0 : 0.0;
    } else {
      why = "event values must be numbers or texts (key \"" + key + "\")";
      return false;
    }
  }
  return true;
}

}  // namespace

int runScript(HeadlessApp& app, std::istream& script, std::ostream& out, std::ostream& err,
              const ScreenshotFn& screenshot) {
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    err << "pelvanis: script line " << lineNo << ": " << why << "\n";
    return 2;
  };
  while (std::getline(script, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    const auto space = line.find_first_of(" \t");
    const std::string cmd = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    rest.erase(0, rest.find_first_not_of(" \t"));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    std::istringstream args(rest);
    std::vector<std::string> words;
    for (std::string w; args >> w;) words.push_back(w);

    if (cmd == "frames") {
      long long n = 0;
      if (words.size() != 1 || !count(words[0], n) || n > 100000000) {
        return fail("frames wants one whole number of frames, got \"" + rest + "\"");
      }
      app.frames(static_cast<int>(n));
    } else if (cmd == "move" || cmd == "tap") {
      double x = 0, y = 0;
      if (words.size() != 2 || !number(words[0], x) || !number(words[1], y)) {
        return fail(cmd + " wants two numbers X Y, got \"" + rest + "\"");
      }
      if (cmd == "move") {
        app.move(x, y);
      } else {
        app.tap(x, y);
      }
    } else if ((cmd == "press" || cmd == "release" || cmd == "dump" || cmd == "quit") &&
               !words.empty()) {
      return fail(cmd + " takes no arguments");
    } else if (cmd == "press") {
      app.press();
    } else if (cmd == "release") {
      app.release();
    } else if (cmd == "event") {
      platform::Event ev;
      std::string why;
      if (!toEvent(rest, ev, why)) return fail(why);
      app.runtime().postEvent(std::move(ev));
    } else if (cmd == "ads-status") {
      app.ads().setStatus(rest);
    } else if (cmd == "dump") {
      out << app.dump().dump() << "\n" << std::flush;
    } else if (cmd == "screenshot") {
      if (rest.empty()) return fail("screenshot wants a file name");
      std::string why;
      if (!screenshot) return fail("screenshot is not available in this build");
      if (!screenshot(app, rest, why)) return fail("screenshot " + rest + ": " + why);
    } else if (cmd == "quit") {
      return 0;
    } else {
      return fail("unknown command \"" + line + "\"");
    }
  }
  return 0;
}

}  // namespace pelvanis::app
