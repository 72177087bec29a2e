#pragma once
// Replaying a demo (--play FILE) on fresh data, headless or in a window at the recorded pace,
// and the timedemo (--timedemo FILE): the same replay in a window as fast as it draws, then the
// frame-time figures of play as one line of JSON, the load's time apart, and with --frame-times
// one line per frame in a file.
#include <optional>
#include <string>

#include "app/DemoFile.h"
#include "app/Options.h"

namespace app {

/// The demo at `path`; nothing, with the reason on stderr, when it cannot be played.
std::optional<Demo> LoadDemo(const std::string& path);
/// Writes the demo's data files into `dir`, removing any of those files it does not carry, so
/// the game opens the data the recording started from. False, with an error line, on failure.
bool PrepareDemoData(const Demo& demo, const std::string& dir);
/// Plays `demo` on the open data: starts its first scene and feeds it its frames. Prints the
/// outcome (and for the timedemo the figures) as the last line; returns the exit code, 1 when
/// the replay did not come to the recorded outcome or could not be shown.
int PlayDemo(const Demo& demo, const Options& options);

}  // namespace app
