/*
 * Turns the arguments into options and, when the program should stop at once, an exit status. The
 * parser library writes values straight into the options and refuses bad values and pairs declared
 * exclusive. Combinations it cannot express are checked next, then the window size is read, and
 * last come the settings that one option implies for another. A refusal prints its reason and
 * yields status 2; help and version yield 0.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <string>

namespace app {
namespace {

// Writes to the options only once the whole text has passed, so a refused size leaves the previous
// width and height in place.
bool ParseWindowSize(const std::string& text, Options& options) {
  int w = 0, h = 0, used = 0;
  char x = 0;
  // %n stores how many characters were read and is not counted in the result, hence 3 and not 4.
  // Comparing it with the length refuses trailing text: "1280x720p" reads 8 of 9 characters. The
  // lower bounds also turn away zero and negative sizes.
  if (std::sscanf(text.c_str(), "%d%c%d%n", &w, &x, &h, &used) != 3 ||
      used != static_cast<int>(text.size()) || (x != 'x' && x != 'X') || w < 320 || h < 200 || w > 16384 ||
      h > 16384)
    return false;
  options.windowWidth = w;
  options.windowHeight = h;
  return true;
}

// An empty value is a slip (an unset shell variable), never "use the default": an empty
// --data-dir would open the player's own data, an empty --play an endless session.
const CLI::Validator kNotEmpty(
    [](const std::string& value) {
      // The library takes an empty result as acceptance and any other text as the error to show.
      return value.empty() ? std::string("an empty value is not accepted") : "";
    },
    "", "not empty");

// The checks between options that the parser cannot state; the refusal's message, or "".
std::string Conflicts(const Options& options) {
  // Both ways of replaying a demo share the data directory rule and the ban on --reset. Checks run
  // in order and the first failure is the one reported.
  const bool replay = !options.play.empty() || !options.timedemo.empty();
  if (options.reset && (options.autoplay || !options.screenshot.empty() || !options.scene.empty() ||
                        options.level > 0 || options.frames > 0 || !options.record.empty() || replay))
    return "--reset erases everything and exits; it goes with no other mode";
  if (replay && !options.dataDir.empty())
    return "a replay runs on a private copy of the data its demo carries and never on a data "
           "directory; drop --data-dir";
  if (!options.screenshot.empty() && options.headless) return "--screenshot needs a window; drop --headless";
  if (!options.timedemo.empty() && options.headless)
    return "--timedemo measures drawing, so it needs a window; drop --headless";
  return "";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Steelfield: fight the robots through 500 levels."};
  cli.set_version_flag("--version", std::string("steelfield ") + STEELFIELD_VERSION);
  ParsedCommandLine parsed;
  // The options below are bound to this object by reference, so parsing fills the result directly.
  Options& options = parsed.options;
  // Kept as text because the library has no check for the WxH form; it stays empty when the option
  // is absent, as an empty value is refused.
  std::string windowed;
  cli.add_option("--data-dir", options.dataDir, "Directory for the save file and preferences")
      ->check(kNotEmpty);
  cli.add_flag("--headless", options.headless, "Run without a window or sound device");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--windowed", windowed, "Window size, WxH (default 1280x720)")->check(kNotEmpty);
  cli.add_flag("--fullscreen", options.fullScreen, "Start in full screen");
  cli.add_flag("--gles", options.gles, "Draw through OpenGL ES 3, as a phone does (also STEELFIELD_GLES=1)");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file, then exit")
      ->check(kNotEmpty);
  cli.add_option("--scene", options.scene, "Start in this scene (for example GamePlay)")->check(kNotEmpty);
  cli.add_flag("--autoplay", options.autoplay,
               "The bot plays through the front end and the levels, headless");
  cli.add_option("--levels", options.levels, "Levels the bot plays")->check(CLI::Range(1, 100000));
  cli.add_flag("--reset", options.reset, "Erase all progress, coins, weapons and settings, then exit");
  cli.add_flag("--verbose", options.verbose, "Show every log line (by default only warnings and errors)");
  cli.add_option("--level", options.level,
                 "Level number to play in GamePlay (with --autoplay: the level the bot plays)")
      ->check(CLI::Range(1, 500));
  auto* record = cli.add_option("--record", options.record, "Record the session's input into this demo file")
                     ->check(kNotEmpty);
  auto* play =
      cli.add_option("--play", options.play,
                     "Replay this demo exactly, on a private copy of its data (in a window, or --headless)")
          ->check(kNotEmpty);
  auto* timedemo =
      cli.add_option("--timedemo", options.timedemo,
                     "Replay this demo in a window as fast as it draws; print frame times as JSON")
          ->check(kNotEmpty);
  // Given without --timedemo, this is a parse error, so the path is never silently ignored.
  cli.add_option("--frame-times", options.frameTimes,
                 "With --timedemo: write one line per frame (simulation, render submit, swap, total ms)")
      ->needs(timedemo)
      ->check(kNotEmpty);
  // An exclusion works in both directions, so three declarations cover every pair among recording,
  // playing and timing.
  record->excludes(play)->excludes(timedemo);
  play->excludes(timedemo);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and the version are answers (0); anything else is a line the game refuses (2).
    const int code = cli.exit(error);
    // The library has a different nonzero code for each kind of error; they are all folded into 2.
    parsed.exitNow = code == 0 ? 0 : 2;
    return parsed;
  }
  // Must come before the derived settings at the end: --reset sets a frame count of 1 itself,
  // which this check would then refuse as a clash with --frames.
  if (const std::string refusal = Conflicts(options); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    parsed.exitNow = 2;
    return parsed;
  }
  if (!windowed.empty() && !ParseWindowSize(windowed, options)) {
    std::fprintf(stderr, "--windowed takes a size such as 1280x720\n");
    parsed.exitNow = 2;
    return parsed;
  }
  // A screenshot needs an end to the run, so a count of zero becomes 60 frames, even when --frames
  // 0 was typed. A count such as 200 is kept.
  if (!options.screenshot.empty() && options.frames == 0) options.frames = 60;
  // Erasing needs no window, and a single frame bounds the run.
  if (options.reset) {
    options.headless = true;
    options.frames = 1;
  }
  return parsed;
}

}  // namespace app
