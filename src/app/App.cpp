#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/DemoPlayer.h"
#include "app/DemoRecorder.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "front_end/GameSettings.h"
#include "level_select/LevelChoice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavMesh.h"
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
  // A level started by number plays with its own robots and area, as the level grid sets them.
  if (options.level > 0 && options.scene == "GamePlay") PrepareLevel(options.level, false);
  if (engine::SceneManager::sceneCount() == 0) return true;
  const int position = options.scene.empty() ? 0 : engine::SceneManager::PositionOf(options.scene);
  if (position < 0) {
    engine::Debug::LogError("There is no scene called '" + options.scene + "'");
    return false;
  }
  BeginFirstScene(position, true);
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
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (parsed.exitNow) return *parsed.exitNow;
  Options& options = parsed.options;
  if (options.verbose) engine::Debug::SetEchoLevel(engine::LogLevel::Debug);
  CatchQuitSignals();
  std::optional<Demo> demo;
  std::string replayDir;  // removed after the replay
  if (const std::string& path = options.play.empty() ? options.timedemo : options.play; !path.empty()) {
    if (!(demo = LoadDemo(path))) return 2;
    // Never the player's data: the command line refuses --data-dir with a replay.
    if ((replayDir = options.dataDir = MakeReplayDataDir()).empty()) {
      std::fprintf(stderr, "No temporary directory for the replay's data could be made\n");
      return 1;
    }
  }
  if (!ClaimDataDirectory(options)) return 1;
  if (demo && !PrepareDemoData(*demo, options.dataDir)) return 1;
  // The demo file is made before anything is played, so a path that cannot take it ends the game now.
  std::unique_ptr<DemoRecorder> recorder;
  if (!options.record.empty()) {
    const bool windowed = !options.headless && !options.autoplay;
    const glm::vec2 screen = ui::Canvas::screenSize();
    recorder =
        DemoRecorder::Create(options.record, options.seed, windowed ? options.windowWidth : int(screen.x),
                             windowed ? options.windowHeight : int(screen.y));
    if (!recorder) return 2;
  }
  engine::Random::InitState(options.seed);
  OpenPlayerData();
  // The robots' ground is built once per map and kept in the cache directory between runs.
  if (const std::optional<std::string> cache = storage::DefaultCachePath()) nav::NavMesh::StoreIn(*cache);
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
  } else if (options.headless) {
    if (StartFirstScene(options)) code = RunHeadless(options);
  } else {
    code = RunWindowed(options, [&options] { return StartFirstScene(options); });
  }
  if (recorder && !recorder->Finish() && code == 0) code = 1;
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
