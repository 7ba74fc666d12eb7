// The command line.
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>

namespace pelvanis::app {

namespace {

constexpr int kMaxPixels = 100000;

bool parseWhole(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 1 && out <= kMaxPixels;
}

}  // namespace

bool parseDisplaySize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseWhole(std::string_view(text).substr(0, x), width) &&
         parseWhole(std::string_view(text).substr(x + 1), height);
}

ParseResult parseOptions(int argc, char** argv, Options& out, int& status, std::string& message) {
  CLI::App cli{"Pelvanis: fifty songs for little ones.", "pelvanis"};
  std::string display, os;
  double dpi = 0;
  cli.add_flag("--headless", out.headless, "Run without a window, driven by a script");
  cli.add_option("--script", out.script, "Script for --headless (default: standard input)");
  auto* displayOpt = cli.add_option("--display", display, "Display size WxH in pixels (headless default 480x800)");
  auto* dpiOpt = cli.add_option("--dpi", dpi, "Vertical dots per inch (headless default 160)");
  auto* osOpt = cli.add_option("--os", os, "Operating system: android, ios, linux, macos, windows");
  cli.add_option("--sounds", out.sounds, "Folder of track00.ogg ... track49.ogg to play instead");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    status = 0;
    message = cli.help();
    return ParseResult::Exit;
  } catch (const CLI::ParseError& e) {
    status = 2;
    message = std::string("pelvanis: ") + e.what() + " (see --help)";
    return ParseResult::Exit;
  }
  auto fail = [&](const std::string& text) {
    status = 2;
    message = "pelvanis: " + text;
    return ParseResult::Exit;
  };
  if (displayOpt->count() > 0) {
    int w = 0, h = 0;
    if (!parseDisplaySize(display, w, h)) {
      return fail("--display wants WxH in whole pixels from 1 to 100000, such as 480x800; got \"" +
                  display + "\"");
    }
    out.width = w;
    out.height = h;
  }
  if (dpiOpt->count() > 0) {
    if (!std::isfinite(dpi) || dpi <= 0) return fail("--dpi wants a positive number, got " + dpiOpt->as<std::string>());
    out.dpi = dpi;
  }
  if (osOpt->count() > 0) {
    platform::Os parsed{};
    if (!platform::parseOs(os, parsed)) {
      return fail("--os wants one of android, ios, linux, macos, windows; got \"" + os + "\"");
    }
    out.os = parsed;
  }
  if (!out.script.empty() && !out.headless) return fail("--script needs --headless");
  return ParseResult::Run;
}

}  // namespace pelvanis::app
