// Tests of the command line, the headless script and the dump.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless_app.hpp"
#include "app/options.hpp"

extern char** environ;

namespace pelvanis::app {
namespace {

struct Parsed {
  ParseResult result;
  int status;
  std::string message;
  Options options;
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "pelvanis");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p{};
  p.result = parseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.status, p.message);
  return p;
}

TEST(CommandLine, BadInputGetsOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},         {"--display", "0x0"},  {"--display", "abc"},  {"--display", "480x"},
      {"--display", "-4x9"}, {"--dpi", "-5"},      {"--dpi", "abc"},      {"--dpi", "0"},
      {"--os", "beos"},    {"--script", "s.txt"}, {"--headless", "extra"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const Parsed p = parse(args);
    EXPECT_EQ(p.result, ParseResult::Exit);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
    EXPECT_EQ(p.message.rfind("pelvanis: ", 0), 0u) << p.message;
  }
}

TEST(CommandLine, GoodOptionsAreKept) {
  const Parsed p = parse({"--headless", "--display", "1080x2340", "--dpi", "440", "--os", "android",
                          "--sounds", "/tmp/s", "--script", "run.txt"});
  ASSERT_EQ(p.result, ParseResult::Run) << p.message;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(*p.options.width, 1080);
  EXPECT_EQ(*p.options.height, 2340);
  EXPECT_EQ(*p.options.dpi, 440);
  EXPECT_EQ(*p.options.os, platform::Os::Android);
  EXPECT_EQ(p.options.sounds, "/tmp/s");
  EXPECT_EQ(p.options.script, "run.txt");

  const Parsed help = parse({"--help"});
  EXPECT_EQ(help.result, ParseResult::Exit);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.message.find("--display"), std::string::npos);
}

struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

ScriptRun runLines(HeadlessApp& app, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = runScript(app, in, out, err, nullptr);
  return {status, out.str(), err.str()};
}

TEST(HeadlessScript, BadLinesNameTheirLineNumber) {
  struct Case {
    std::string script;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"frames 1\n# a comment\njump 3\n", "script line 3: unknown command \"jump 3\""},
      {"frames abc\n", "script line 1: frames"},
      {"frames -1\n", "script line 1: frames"},
      {"\n\nmove 1\n", "script line 3: move"},
      {"tap 1 nan\n", "script line 1: tap"},
      {"event [1, 2]\n", "script line 1: event"},
      {"event {\"id\": [1]}\n", "script line 1: event"},
      {"dump now\n", "script line 1: dump"},
      {"screenshot\n", "script line 1: screenshot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    HeadlessApp app({});
    const ScriptRun r = runLines(app, c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(HeadlessScript, DumpIsOneJsonLineWithEveryKey) {
  HeadlessApp app({});
  const ScriptRun r = runLines(app, "frames 1\ndump\nmove 10 20\npress\nframes 2\nquit\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "quit stops the script";
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["screen"], "cover");
  EXPECT_EQ(j["frame"], 1);
  EXPECT_EQ(j["ended"], false);
  for (const char* key : {"elements", "players", "audio", "globals", "wake_lock", "urls", "shares",
                          "log", "ads", "draw"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_TRUE(j["audio"].contains("voices"));
  EXPECT_TRUE(j["audio"].contains("offsets"));
  EXPECT_TRUE(j["globals"].contains("time"));
  EXPECT_TRUE(j["globals"].contains("BANNER_ID"));
  EXPECT_TRUE(j["ads"].contains("calls"));
  EXPECT_TRUE(j["ads"].contains("interstitials_shown"));
  // The cover's background is drawn first.
  ASSERT_FALSE(j["draw"].empty());
  EXPECT_EQ(j["draw"][0]["image"], "bg_cover");
}

TEST(HeadlessScript, TapIsPressFrameReleaseFrame) {
  HeadlessApp app({});
  const ScriptRun r = runLines(app, "tap 5 6\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["frame"], 2);
}

#ifdef PELVANIS_BINARY
struct Process {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the real binary with the given arguments, environment changes and standard input.
Process run(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& input) {
  const std::string dir = PELVANIS_TEST_BINARY_DIR;
  const std::string in = dir + "/driver_in.txt", out = dir + "/driver_out.txt",
                    err = dir + "/driver_err.txt";
  std::ofstream(in) << input;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argStore{PELVANIS_BINARY};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    bool replaced = false;
    for (const auto& change : env) replaced |= kv.rfind(change.substr(0, change.find('=') + 1), 0) == 0;
    if (!replaced) envStore.push_back(kv);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, PELVANIS_BINARY, &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return {-1, "", "spawn failed"};
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

TEST(Binary, ExitStatusesAndMessages) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string input;
    int status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, {}, "", 2, "--bogus"},
      {{"--headless"}, {}, "frames 1\njump 3\n", 2, "script line 2"},
      {{"--headless", "--script", "/nonexistent/s.txt"}, {}, "", 2, "/nonexistent/s.txt"},
      // No display: SDL's X11 driver with no X server to talk to.
      {{}, {"SDL_VIDEODRIVER=x11", "DISPLAY="}, "", 1, "display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "window" : c.args[0]);
    const Process p = run(c.args, c.env, c.input);
    EXPECT_EQ(p.status, c.status) << p.err;
    EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
  }
  const Process ok = run({"--headless"}, {}, "frames 1\ndump\n");
  EXPECT_EQ(ok.status, 0) << ok.err;
  const auto j = nlohmann::json::parse(ok.out);
  EXPECT_EQ(j["screen"], "cover");
  EXPECT_EQ(j["frame"], 1);
}
#endif

}  // namespace
}  // namespace pelvanis::app
