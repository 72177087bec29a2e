#pragma once
// What the command line asked for.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

struct Options {
  std::string dataDir;     // empty: the per-user default
  bool headless = false;   // no window, no sound device
  int frames = 0;          // stop after this many frames; 0: run until the game quits
  std::uint64_t seed = 0;  // of the random generator
  int windowWidth = 1280;  // --windowed WxH, in screen points
  int windowHeight = 720;
  bool fullScreen = false;
  bool gles = false;       // ask for an OpenGL ES 3 context before the core one
  std::string screenshot;  // write a PNG of the last frame here, then exit
  std::string scene;       // start in this scene instead of the first of the list
  int level = 0;           // level number to start a "GamePlay" scene at; 0: the default
  bool reset = false;      // erase all progress through the reset screen, then exit
  bool autoplay = false;   // the bot plays `levels` levels headless and prints a report
  int levels = 1;
  bool verbose = false;    // every log line to stderr, not only warnings and errors
  std::string record;      // write a demo of the session here
  std::string play;        // replay this demo (in a window, or headless)
  std::string timedemo;    // replay this demo in a window as fast as it draws, then print figures
  std::string frameTimes;  // with the timedemo: one line of costs per frame into this file
};

/// Real seconds per frame when nothing measures time: headless runs and screenshots.
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

int RunHeadless(const Options& options);
/// The game in a window; `startScene` puts the first scene in place while the window opens and
/// says whether it could (false ends the game with code 1).
int RunWindowed(const Options& options, const std::function<bool()>& startScene);

}  // namespace app
