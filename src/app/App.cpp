#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

namespace app {
namespace {

struct Options {
  std::string dataDir;
  bool headless = false;
  int frames = 0;
  std::uint64_t seed = 0;
};

constexpr float kHeadlessStep = 1.0f / 60.0f;

// Opens the player's data: the preference store and a first check of the save file, so a
// damaged or hand-edited record is caught (and reset, with its warning) as the game starts.
void OpenPlayerData(const Options& options) {
  if (!options.dataDir.empty()) storage::SetPersistentDataPath(options.dataDir);
  storage::PlayerPrefs::Open(storage::PersistentDataPath());
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
}

int RunHeadless(const Options& options) {
  for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
    engine::Engine::Tick(kHeadlessStep);
    if (engine::Application::quitRequested()) break;
    if (options.frames == 0 && !engine::SceneManager::GetActiveScene()) break;
  }
  return 0;
}

}  // namespace

int Run(int argc, char** argv) {
  CLI::App cli{"Steelfield: fight the robots through 500 levels."};
  cli.set_version_flag("--version", std::string("steelfield ") + STEELFIELD_VERSION);
  Options options;
  cli.add_option("--data-dir", options.dataDir, "Directory for the save file and preferences");
  cli.add_flag("--headless", options.headless, "Run without a window or sound device");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  CLI11_PARSE(cli, argc, argv);

  engine::Random::InitState(options.seed);
  OpenPlayerData(options);
  const int code = RunHeadless(options);
  engine::Engine::Reset();
  storage::PlayerPrefs::Close();
  return code;
}

}  // namespace app
