#include "app/App.h"

#include <CLI/CLI.hpp>
#include <string>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/SceneList.h"

namespace app {
namespace {

// Opens the player's data: the preference store and a first check of the save file, so a
// damaged or hand-edited record is caught (and reset, with its warning) as the game starts.
void OpenPlayerData(const Options& options) {
  if (!options.dataDir.empty()) storage::SetPersistentDataPath(options.dataDir);
  storage::PlayerPrefs::Open(storage::PersistentDataPath());
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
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
  engine::SceneManager::LoadImmediately(position);
  return true;
}

bool ParseWindowSize(const std::string& text, Options& options) {
  int w = 0, h = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 320 || h < 200 ||
      w > 16384 || h > 16384)
    return false;
  options.windowWidth = w;
  options.windowHeight = h;
  return true;
}

}  // namespace

int RunHeadless(const Options& options) {
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    engine::Engine::Tick(kFixedFrameSeconds);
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
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--windowed", windowed, "Window size, WxH (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullScreen, "Start in full screen");
  cli.add_flag("--gles", options.gles, "Draw through OpenGL ES 3, as a phone does (also STEELFIELD_GLES=1)");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file, then exit");
  cli.add_option("--scene", options.scene, "Start in this scene (for example GamePlay)");
  cli.add_flag("--autoplay", options.autoplay, "The bot plays through the front end and the levels, headless");
  cli.add_option("--levels", options.levels, "Levels the bot plays")->check(CLI::Range(1, 100000));
  cli.add_flag("--reset", options.reset, "Erase all progress, coins, weapons and settings, then exit");
  cli.add_option("--level", options.level, "Level number to play in GamePlay")->check(CLI::Range(1, 500));
  CLI11_PARSE(cli, argc, argv);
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
  if (options.reset) {
    options.headless = true;
    options.frames = 1;
  }

  engine::Random::InitState(options.seed);
  OpenPlayerData(options);
  scenes::RegisterSceneList();
  int code = 1;
  if (options.autoplay) {
    AutoplayOptions bot;
    bot.levels = options.levels;
    bot.seed = options.seed;
    code = RunAutoplay(bot);
    engine::Engine::Reset();
  } else if (StartFirstScene(options)) {
    code = options.headless ? RunHeadless(options) : RunWindowed(options);
  }
  storage::PlayerPrefs::Close();
  return code;
}

}  // namespace app
