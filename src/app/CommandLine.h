#pragma once
// The command line read into Options: every option, its checks, and the modes that do not go
// together. Kept apart from App.cpp because the option parser is heavy to compile.
#include <optional>

#include "app/Options.h"

namespace app {

/// What the command line asked for, or the exit code to end with at once: 0 after --help or
/// --version, 2 for a line the game refuses (with its message on stderr).
struct ParsedCommandLine {
  Options options;
  std::optional<int> exitNow;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
