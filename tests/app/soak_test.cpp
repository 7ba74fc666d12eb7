// The soak: random taps, drags, moves and releases through every screen, checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app.hpp"
#include "app/headless_app.hpp"
#include "tests/support/ogg_fixture.hpp"

namespace pelvanis::app {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261223;
constexpr long long kDefaultFrames = 100000;
// A fresh app starts after this many frames, or once the app has ended, so a replay stays short.
constexpr long long kFramesPerRun = 10000;

// ---- What may stand on each screen ----------------------------------------------------------

// The kinds of each screen's starting elements.
const std::map<std::string, std::vector<std::string>>& startingKinds() {
  static const std::map<std::string, std::vector<std::string>> starts = [] {
    std::map<std::string, std::vector<std::string>> out;
    for (const engine::Screen& screen : screens()) {
      for (const engine::ScreenStart& start : screen.starts) out[screen.name].push_back(start.kind);
    }
    return out;
  }();
  return starts;
}

const std::vector<std::string> kDecorations = {"obint", "omuter", "ucing", "oendog", "bintang"};

struct SongNames {
  std::string label;
  int track;
  // The series' list button.
  std::string list;
};

std::vector<SongNames> songs() {
  std::vector<SongNames> out;
  for (int n = 1; n <= 40; ++n) out.push_back({std::to_string(n), n - 1, "object7"});
  for (int n = 1; n <= 10; ++n) out.push_back({std::to_string(n) + "e", 39 + n, "object7e"});
  return out;
}

// What the handlers of each kind may create. Add a row for every kind whose handlers create
// elements.
std::map<std::string, std::vector<std::string>> creates() {
  std::map<std::string, std::vector<std::string>> out;
  // Each list button places the decorations and opens its list; every entry, back and next
  // button of a series opens one of the series' pages.
  std::map<std::string, std::vector<std::string>> lists = {
      {"object7", {"object34"}}, {"object7e", {"object250", "object256"}}};
  std::map<std::string, std::vector<std::string>> pages;
  for (const auto& s : songs()) {
    lists[s.list].push_back("j" + s.label);
    for (const std::string& k : {s.list, "oPlayer_Minimalist" + s.label, "o_back" + s.label,
                                 "o_next" + s.label, "o_" + s.label}) {
      pages[s.list].push_back(k);
    }
  }
  for (auto& [button, kinds] : lists) {
    kinds.insert(kinds.end(), kDecorations.begin(), kDecorations.end());
    out[button] = kinds;
  }
  for (const auto& s : songs()) {
    for (const std::string& opener : {"j" + s.label, "o_back" + s.label, "o_next" + s.label}) {
      out[opener] = pages[s.list];
    }
  }
  // The exit controls' more-apps page.
  out["exit_iklan"] = {"o_sarvelin", "exit_game",  "o_tevrino",
                       "o_halvaro",  "o_morisket", "o_quenlit"};
  return out;
}

// Every kind that may stand on each screen: its starting kinds and all that their handlers, and
// the handlers of what those create, may create.
const std::map<std::string, std::set<std::string>>& allowedKinds() {
  static const std::map<std::string, std::set<std::string>> allowed = [] {
    const auto made = creates();
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [screen, starts] : startingKinds()) {
      std::set<std::string>& kinds = out[screen];
      std::vector<std::string> todo(starts.begin(), starts.end());
      while (!todo.empty()) {
        const std::string kind = todo.back();
        todo.pop_back();
        if (!kinds.insert(kind).second) continue;
        if (auto it = made.find(kind); it != made.end())
          todo.insert(todo.end(), it->second.begin(), it->second.end());
      }
    }
    return out;
  }();
  return allowed;
}

// ---- The checks after every frame -----------------------------------------------------------

// What the checks need to know of one kind, worked out once from its name.
struct KindClass {
  // Bit i: the kind may stand on the i-th screen of startingKinds().
  unsigned allowedOn = 0;
  int playerTrack = -1;
  int decoration = -1;
  // A page's picture, player, back or next button: the song's index in songs(), and which part.
  int pageSong = -1;
  int pagePart = -1;
  // 0 for object7, 1 for object7e.
  int listButton = -1;
};

class Checker {
 public:
  Checker() {
    for (const auto& [screen, kinds] : allowedKinds()) {
      const unsigned bit = 1u << screenIndex_.size();
      screenIndex_[screen] = bit;
      for (const std::string& k : kinds) byName_[k].allowedOn |= bit;
    }
    for (int d = 0; d < static_cast<int>(kDecorations.size()); ++d)
      byName_[kDecorations[d]].decoration = d;
    byName_["object7"].listButton = 0;
    byName_["object7e"].listButton = 1;
    songs_ = songs();
    for (int i = 0; i < static_cast<int>(songs_.size()); ++i) {
      const std::string& l = songs_[i].label;
      byName_["oPlayer_Minimalist" + l].playerTrack = songs_[i].track;
      const std::string parts[4] = {"o_" + l, "oPlayer_Minimalist" + l, "o_back" + l, "o_next" + l};
      for (int part = 0; part < 4; ++part) {
        byName_[parts[part]].pageSong = i;
        byName_[parts[part]].pagePart = part;
      }
    }
  }

  // Returns what is wrong after this frame, or nothing.
  std::string check(engine::Runtime& rt) {
    sawPage_ = false;
    if (rt.ended()) return {};
    const auto screen = screenIndex_.find(rt.screen());
    if (screen == screenIndex_.end()) return "unknown screen " + rt.screen();
    int players = 0, playerTrack = -1, pageSong = -1, listButtons[2] = {0, 0};
    int decorations[5] = {0, 0, 0, 0, 0};
    int parts[4] = {0, 0, 0, 0};
    for (const engine::Element* e : rt.elements()) {
      const KindClass& c = classOf(e->kindInfo());
      if (!(c.allowedOn & screen->second)) {
        return e->kind() + " stands on " + rt.screen() + ", where nothing may create it";
      }
      if (c.playerTrack >= 0) {
        ++players;
        playerTrack = c.playerTrack;
      }
      if (c.decoration >= 0) ++decorations[c.decoration];
      if (c.pageSong >= 0) {
        if (pageSong >= 0 && pageSong != c.pageSong) {
          return "elements of the pages of songs " + songs_[pageSong].label + " and " +
                 songs_[c.pageSong].label;
        }
        pageSong = c.pageSong;
        ++parts[c.pagePart];
      }
      if (c.listButton >= 0) ++listButtons[c.listButton];
    }
    if (players > 1) return std::to_string(players) + " players";
    for (const auto& v : rt.audio().voices()) {
      if (v.track != playerTrack) {
        return "a voice of track " + std::to_string(v.track) + " plays without its player";
      }
    }
    int set = 0;
    for (int d = 0; d < 5; ++d) {
      if (decorations[d] > 1)
        return std::to_string(decorations[d]) + " elements " + kDecorations[d];
      set += decorations[d];
    }
    if (set != 0 && set != 5)
      return "a broken set of decorations (" + std::to_string(set) + " of 5)";
    // A page is whole: one song's picture, player, back and next buttons, its list button and the
    // decorations.
    sawPage_ = pageSong >= 0;
    if (pageSong >= 0) {
      const SongNames& song = songs_[pageSong];
      static const char* kPart[4] = {"picture", "player", "back button", "next button"};
      for (int part = 0; part < 4; ++part) {
        if (parts[part] != 1) {
          return "the page of song " + song.label + " has " + std::to_string(parts[part]) + " " +
                 kPart[part] + "s";
        }
      }
      if (listButtons[song.list == "object7" ? 0 : 1] != 1) {
        return "the page of song " + song.label + " lacks its one list button " + song.list;
      }
      if (set != 5) return "the page of song " + song.label + " lacks its decorations";
    }
    return {};
  }

  // A song page stood there after the last frame checked.
  bool sawPage() const { return sawPage_; }

 private:
  // Kind records live as long as their app, and a checker serves one app.
  const KindClass& classOf(const engine::KindInfo& info) {
    auto [it, fresh] = cache_.try_emplace(&info);
    if (fresh) {
      auto named = byName_.find(info.name);
      if (named != byName_.end()) it->second = named->second;
    }
    return it->second;
  }

  std::map<std::string, unsigned> screenIndex_;
  std::map<std::string, KindClass> byName_;
  std::vector<SongNames> songs_;
  std::unordered_map<const engine::KindInfo*, KindClass> cache_;
  bool sawPage_ = false;
};

// ---- The random driver ----------------------------------------------------------------------

// The environment's value of `name` as a whole number, `fallback` when unset; false when malformed.
bool envNumber(const char* name, long long fallback, long long& out, std::string& error) {
  const char* text = std::getenv(name);
  if (!text || !*text) {
    out = fallback;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < 0) {
    error = std::string(name) + " must be a whole number of at least 0, got \"" + text + "\"";
    return false;
  }
  out = v;
  return true;
}

struct RunSetup {
  platform::DisplayMetrics display;
  platform::Os os;
};

// One app from its start: runs script lines, checks after every frame, and keeps the lines.
class AppRun {
 public:
  AppRun(const HeadlessSetup& setup, long long budget, std::map<std::string, long long>& framesOn)
      : app_(setup), budget_(budget), framesOn_(framesOn) {}

  // Runs one line. Returns false when a check failed or the app threw.
  bool line(const std::string& text) {
    script_.push_back(text);
    std::istringstream in(text);
    std::string cmd;
    in >> cmd;
    if (cmd == "move") {
      double x = 0, y = 0;
      in >> x >> y;
      app_.move(x, y);
    } else if (cmd == "press") {
      app_.press();
    } else if (cmd == "release") {
      app_.release();
    } else if (cmd == "frames") {
      long long n = 0;
      in >> n;
      long long ran = 0;
      while (ran < n && !done() && fault_.empty()) {
        ++ran;
        ++frames_;
        try {
          app_.frames(1);
          fault_ = checker_.check(app_.runtime());
          if (app_.runtime().count("o_sarvelin") > 0) ++framesOn_["(more-apps page)"];
          if (checker_.sawPage()) ++framesOn_["(song page)"];
        } catch (const std::exception& e) {
          fault_ = std::string("the app threw: ") + e.what();
        }
        ++framesOn_[app_.runtime().screen()];
      }
      // The script keeps the frames that ran, so that it replays up to the fault and no further.
      script_.back() = "frames " + std::to_string(ran);
    }
    return fault_.empty();
  }

  bool done() { return frames_ >= budget_ || app_.runtime().ended(); }
  long long frames() const { return frames_; }
  const std::string& fault() const { return fault_; }
  const std::vector<std::string>& script() const { return script_; }
  HeadlessApp& app() { return app_; }

 private:
  HeadlessApp app_;
  Checker checker_;
  long long budget_;
  std::map<std::string, long long>& framesOn_;
  std::vector<std::string> script_;
  long long frames_ = 0;
  std::string fault_;
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed) {}
  // A whole number in [lo, hi]; the modulo keeps the sequence the same with every library.
  long long in(long long lo, long long hi) {
    return lo + static_cast<long long>(gen_() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::mt19937_64 gen_;
};

// A kind's name without its song or number: j12 and j3e are "j", object34 is "object".
std::string family(const std::string& kind) {
  std::size_t end = kind.size();
  if (end >= 2 && kind[end - 1] == 'e' && std::isdigit(static_cast<unsigned char>(kind[end - 2])))
    --end;
  while (end > 0 && std::isdigit(static_cast<unsigned char>(kind[end - 1]))) --end;
  return kind.substr(0, end);
}

// Where gestures land: anywhere in the view and its margins, on something that stands there, or
// on a member of a family that stands there, so that a lone button beside forty list entries is
// reached as often as the entries are.
class Aim {
 public:
  Aim(Random& r, HeadlessApp& app) : r_(r), app_(app) {}

  std::string point() {
    long long x = r_.in(kLeft, kRight), y = r_.in(kTop, kBottom);
    std::vector<engine::Element*> elements = app_.runtime().elements();
    const long long how = r_.in(0, 99);
    if (!elements.empty() && how >= 40) {
      if (how >= 70) {
        std::map<std::string, std::vector<engine::Element*>> families;
        for (engine::Element* e : elements) families[family(e->kind())].push_back(e);
        auto it = families.begin();
        std::advance(it, r_.in(0, static_cast<long long>(families.size()) - 1));
        elements = it->second;
      }
      const engine::Element& e = *elements[static_cast<std::size_t>(
          r_.in(0, static_cast<long long>(elements.size()) - 1))];
      if (const platform::ImageInfo* img = app_.runtime().imageOf(e)) {
        const double left = e.x - img->xorigin, top = e.y - img->yorigin;
        x = static_cast<long long>(left) + r_.in(0, static_cast<long long>(img->width));
        y = static_cast<long long>(top) + r_.in(0, static_cast<long long>(img->height));
      } else {
        // Kinds without an image, such as the player, take touches around their position.
        x = static_cast<long long>(e.x) + r_.in(-240, 80);
        y = static_cast<long long>(e.y) + r_.in(-40, 80);
      }
      x = std::clamp(x, kLeft, kRight);
      y = std::clamp(y, kTop, kBottom);
    }
    return std::to_string(x) + " " + std::to_string(y);
  }

 private:
  static constexpr long long kLeft = -20, kRight = 500, kTop = -20, kBottom = 820;
  Random& r_;
  HeadlessApp& app_;
};

// One gesture as script lines.
std::vector<std::string> gesture(Random& r, Aim& aim) {
  auto frames = [](long long n) { return "frames " + std::to_string(n); };
  const long long pick = r.in(0, 99);
  // A tap.
  if (pick < 45) {
    return {"move " + aim.point(), "press", frames(1), "release", frames(r.in(1, 4))};
  }
  // A drag: down, several moves, up.
  if (pick < 65) {
    std::vector<std::string> out = {"move " + aim.point(), "press", frames(1)};
    for (long long i = r.in(1, 8); i > 0; --i) {
      out.push_back("move " + aim.point());
      out.push_back(frames(1));
    }
    out.push_back("release");
    out.push_back(frames(1));
    return out;
  }
  // A move, a release with nothing held, a press that is held on.
  if (pick < 80) return {"move " + aim.point(), frames(r.in(1, 5))};
  if (pick < 88) return {"release", frames(1)};
  if (pick < 95) return {"move " + aim.point(), "press", frames(r.in(1, 3))};
  // Long enough to let a short track end and a more-apps page close by itself.
  return {frames(r.in(20, 200))};
}

// Fixture tracks for all fifty sounds, of five short lengths so that songs end, repeat and get
// seeked often; one file is written per length and copied. The folder outlives the test, so that
// a fault's replay can use it.
std::string soakTracks(int shard) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::path(PELVANIS_TEST_BINARY_DIR) / "soak_tracks" / ("shard" + std::to_string(shard));
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (int t = 0; t < 50 && !ec; ++t) {
    char file[32];
    std::snprintf(file, sizeof file, "track%02d.ogg", t);
    const fs::path path = dir / file;
    if (t < 5) {
      if (!testing::writeToneOgg(path.string(), 0.5 + 0.25 * t)) return {};
    } else {
      std::snprintf(file, sizeof file, "track%02d.ogg", t % 5);
      fs::copy_file(dir / file, path, fs::copy_options::overwrite_existing, ec);
    }
  }
  return ec ? std::string() : dir.string();
}

// The frames are shared out among shards, each its own CTest test, so that they run side by side.
constexpr int kShards = 4;

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomTouchesKeepTheAppWhole) {
  const int shard = GetParam();
  long long seedValue = 0, total = 0;
  std::string error;
  ASSERT_TRUE(envNumber("PELVANIS_SOAK_SEED", kDefaultSeed, seedValue, error)) << error;
  ASSERT_TRUE(envNumber("PELVANIS_SOAK_FRAMES", kDefaultFrames, total, error)) << error;
  const std::uint64_t seed =
      static_cast<std::uint64_t>(seedValue) + static_cast<std::uint64_t>(shard);
  const long long frames = total / kShards + (shard < total % kShards ? 1 : 0);
  const std::string sounds = soakTracks(shard);
  ASSERT_FALSE(sounds.empty()) << "cannot write the soak's fixture tracks";

  Random random(seed);
  // Both display profiles, and phones that take the wake lock.
  const std::vector<RunSetup> setups = {{{480, 800, 160}, platform::Os::Linux},
                                        {{720, 1440, 320}, platform::Os::Android},
                                        {{1080, 2340, 440}, platform::Os::Ios}};
  std::map<std::string, long long> framesOn;
  long long done = 0;
  int runs = 0, ends = 0;
  while (done < frames) {
    const RunSetup& rs = setups[static_cast<std::size_t>(runs + shard) % setups.size()];
    HeadlessSetup setup;
    setup.display = rs.display;
    setup.os = rs.os;
    setup.soundDir = sounds;
    AppRun run(setup, std::min(kFramesPerRun, frames - done), framesOn);
    ++runs;
    ASSERT_FALSE(run.app().images().images().empty())
        << "the soak needs the app's image manifest for its press areas";
    Aim aim(random, run.app());
    bool ok = true;
    while (ok && !run.done()) {
      for (const std::string& l : gesture(random, aim)) {
        ok = run.line(l);
        if (!ok) break;
      }
    }
    if (!ok) {
      const auto path = std::filesystem::path(PELVANIS_TEST_BINARY_DIR) /
                        ("soak_fault_seed_" + std::to_string(seed) + ".txt");
      const auto& s = run.script();
      std::ofstream file(path);
      file << "# Soak seed " << seed << ", run " << runs << ", frame " << run.frames() << ": "
           << run.fault() << "\n";
      for (const auto& l : s) file << l << "\n";
      file << "dump\n";
      std::ostringstream tail;
      for (std::size_t i = s.size() > 12 ? s.size() - 12 : 0; i < s.size(); ++i) {
        tail << "  " << s[i] << "\n";
      }
      FAIL() << "seed " << seed << ", run " << runs << " (a fresh app), its frame " << run.frames()
             << ": " << run.fault() << "\nThe script that replays it (" << s.size()
             << " lines) is in " << path.string() << ":\n  pelvanis --headless --display "
             << rs.display.width << "x" << rs.display.height << " --dpi " << rs.display.vdpi
             << " --os " << platform::osName(rs.os) << " --sounds " << sounds << " --script "
             << path.string() << "\nIts last lines:\n"
             << tail.str();
    }
    if (run.app().runtime().ended()) ++ends;
    done += run.frames();
  }
  // A screen that was never reached was never soaked.
  for (const auto& [screen, starts] : startingKinds()) {
    EXPECT_GT(framesOn[screen], 0) << "seed " << seed << " never reached " << screen;
  }
  std::cout << "soak: seed " << seed << ", " << done << " frames in " << runs << " runs (" << ends
            << " ended by the app); frames on";
  for (const auto& [screen, n] : framesOn) std::cout << " " << screen << " " << n;
  std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards));

}  // namespace
}  // namespace pelvanis::app
