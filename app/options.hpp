// The command line.
#pragma once

#include <optional>
#include <string>

#include "platform/display.hpp"
#include "platform/types.hpp"

namespace pelvanis::app {

struct Options {
  bool headless = false;
  // Empty: standard input.
  std::string script;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<double> dpi;
  std::optional<platform::Os> os;
  // Empty: the app's own tracks.
  std::string sounds;
};

enum class ParseResult { Run, Exit };

// Parses the arguments. On `Exit`, `status` is the exit status (0 after --help, 2 after an error)
// and `message` the text to print (the help on stdout, or one error line for stderr).
ParseResult parseOptions(int argc, char** argv, Options& out, int& status, std::string& message);

// "WxH" with both parts whole numbers from 1 to 100000.
bool parseDisplaySize(const std::string& text, int& width, int& height);

}  // namespace pelvanis::app
