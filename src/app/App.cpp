#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/DemoPlayer.h"
#include "app/DemoRecorder.h"
#include "app/Options.h"
#include "front_end/GameSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "platform/ui/Canvas.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/SceneList.h"

namespace app {
namespace {

// Takes the data directory for this process alone, before anything in it is read: a second
// copy working from its own cache of the same store would write back stale coins.
bool ClaimDataDirectory(const Options& options) {
  std::string error;
  if (options.dataDir.empty() && !storage::DefaultDataPath()) {
    std::fprintf(stderr,
                 "steelfield: this account has no home directory for the game's data; "
                 "give one with --data-dir\n");
    return false;
  }
  const std::string dir = options.dataDir.empty() ? *storage::DefaultDataPath() : options.dataDir;
  if (!storage::SetPersistentDataPath(dir, &error) ||
      !storage::LockDataDirectory(storage::PersistentDataPath(), error)) {
    std::fprintf(stderr, "steelfield: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Opens the player's data: the preference store and a first check of the save file, so a
// damaged or hand-edited record is caught (and reset, with its warning) as the game starts.
void OpenPlayerData() {
  storage::PlayerPrefs::Open(storage::PersistentDataPath());
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  GameSettings::ApplyAtStart();
}

// The first scene: the head of the scene list, or the one --scene names.
bool StartFirstScene(const Options& options) {
  if (options.reset) {
    engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("Reset"));
    return true;
  }
  if (options.level > 0) MyGameManager::Instance().CurrentLevel = options.level;
  if (engine::SceneManager::sceneCount() == 0) return true;
  const int position = options.scene.empty() ? 0 : engine::SceneManager::PositionOf(options.scene);
  if (position < 0) {
    engine::Debug::LogError("There is no scene called '" + options.scene + "'");
    return false;
  }
  BeginFirstScene(position, true);
  return true;
}

bool ParseWindowSize(const std::string& text, Options& options) {
  int w = 0, h = 0, used = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%n", &w, &x, &h, &used) != 3 ||
      used != static_cast<int>(text.size()) || (x != 'x' && x != 'X') || w < 320 || h < 200 || w > 16384 ||
      h > 16384)
    return false;
  options.windowWidth = w;
  options.windowHeight = h;
  return true;
}

// A fresh directory for a replay's data, so a replay never touches the player's own.
std::string MakeReplayDataDir() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "steelfield-demo-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

int RunHeadless(const Options& options) {
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    TickFrame(kFixedFrameSeconds);
    if (engine::Application::quitRequested()) break;
    if (options.frames == 0 && !engine::SceneManager::GetActiveScene()) break;
  }
  engine::Engine::Reset();
  return 0;
}

int Run(int argc, char** argv) {
  CLI::App cli{"Steelfield: fight the robots through 500 levels."};
  cli.set_version_flag("--version", std::string("steelfield ") + STEELFIELD_VERSION);
  Options options;
  std::string windowed;
  cli.add_option("--data-dir", options.dataDir, "Directory for the save file and preferences");
  cli.add_flag("--headless", options.headless, "Run without a window or sound device");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--windowed", windowed, "Window size, WxH (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullScreen, "Start in full screen");
  cli.add_flag("--gles", options.gles, "Draw through OpenGL ES 3, as a phone does (also STEELFIELD_GLES=1)");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file, then exit");
  cli.add_option("--scene", options.scene, "Start in this scene (for example GamePlay)");
  cli.add_flag("--autoplay", options.autoplay,
               "The bot plays through the front end and the levels, headless");
  cli.add_option("--levels", options.levels, "Levels the bot plays")->check(CLI::Range(1, 100000));
  cli.add_flag("--reset", options.reset, "Erase all progress, coins, weapons and settings, then exit");
  cli.add_flag("--verbose", options.verbose, "Show every log line (by default only warnings and errors)");
  cli.add_option("--level", options.level,
                 "Level number to play in GamePlay (with --autoplay: the level the bot plays)")
      ->check(CLI::Range(1, 500));
  auto* record = cli.add_option("--record", options.record, "Record the session's input into this demo file");
  auto* play =
      cli.add_option("--play", options.play, "Replay this demo exactly (in a window, or --headless)");
  auto* timedemo =
      cli.add_option("--timedemo", options.timedemo,
                     "Replay this demo in a window as fast as it draws; print frame times as JSON");
  record->excludes(play)->excludes(timedemo);
  play->excludes(timedemo);
  CLI11_PARSE(cli, argc, argv);
  if (options.verbose) engine::Debug::SetEchoLevel(engine::LogLevel::Debug);
  if (options.reset && (options.autoplay || !options.screenshot.empty() || !options.scene.empty() ||
                        options.level > 0 || options.frames > 0 || !options.record.empty() ||
                        !options.play.empty() || !options.timedemo.empty())) {
    std::fprintf(stderr, "--reset erases everything and exits; it goes with no other mode\n");
    return 2;
  }
  if (!windowed.empty() && !ParseWindowSize(windowed, options)) {
    std::fprintf(stderr, "--windowed takes a size such as 1280x720\n");
    return 2;
  }
  if (!options.screenshot.empty()) {
    if (options.headless) {
      std::fprintf(stderr, "--screenshot needs a window; drop --headless\n");
      return 2;
    }
    if (options.frames == 0) options.frames = 60;
  }
  if (!options.timedemo.empty() && options.headless) {
    std::fprintf(stderr, "--timedemo measures drawing, so it needs a window; drop --headless\n");
    return 2;
  }
  if (options.reset) {
    options.headless = true;
    options.frames = 1;
  }

  std::optional<Demo> demo;
  std::string replayDir;  // removed after the replay
  if (const std::string& path = options.play.empty() ? options.timedemo : options.play; !path.empty()) {
    if (!(demo = LoadDemo(path))) return 2;
    if (options.dataDir.empty() && (replayDir = options.dataDir = MakeReplayDataDir()).empty()) {
      std::fprintf(stderr, "No temporary directory for the replay's data could be made\n");
      return 1;
    }
  }
  if (!ClaimDataDirectory(options)) return 1;
  if (demo && !PrepareDemoData(*demo, options.dataDir)) return 1;
  std::unique_ptr<DemoRecorder> recorder;
  if (!options.record.empty()) {
    const bool windowed = !options.headless && !options.autoplay;
    const glm::vec2 screen = ui::Canvas::screenSize();
    recorder = std::make_unique<DemoRecorder>(options.seed, windowed ? options.windowWidth : int(screen.x),
                                              windowed ? options.windowHeight : int(screen.y));
  }
  engine::Random::InitState(options.seed);
  OpenPlayerData();
  scenes::RegisterSceneList();
  int code = 1;
  if (demo) {
    code = PlayDemo(*demo, options);
  } else if (options.autoplay) {
    AutoplayOptions bot;
    bot.levels = options.levels;
    bot.seed = options.seed;
    bot.level = options.level;
    if (options.frames > 0) bot.maxFrames = options.frames;
    code = RunAutoplay(bot);
    engine::Engine::Reset();
  } else if (StartFirstScene(options)) {
    code = options.headless ? RunHeadless(options) : RunWindowed(options);
  }
  if (recorder && !recorder->Save(options.record) && code == 0) code = 1;
  recorder.reset();
  storage::PlayerPrefs::Close();
  if (code == 0 && storage::SaveHealth::writeFailures() > 0) {
    std::fprintf(stderr, "steelfield: %d write(s) of the player's progress failed\n",
                 storage::SaveHealth::writeFailures());
    code = 1;
  }
  if (!replayDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(replayDir, ignored);
  }
  return code;
}

}  // namespace app
