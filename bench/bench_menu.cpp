// Cost of bringing up the main menu (and the level it leads to) headless: building the "MainMenu" scene with
// every panel, the store and its preview, then its first frame (every component's start) and a steady frame.
// Goal: the build under 100 ms on the development machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "scenes/GamePlay.h"
#include "scenes/MainMenuScene.h"

namespace {

class MenuDataDir {
 public:
  MenuDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "steelfield-bench-menu-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    storage::SetPersistentDataPath(dir_);
    storage::PlayerPrefs::Open(dir_);
    engine::Debug::SetEcho(false);
    engine::SceneManager::SetSceneList(
        {{"MainMenu", scenes::BuildMainMenu}, {"GamePlay", scenes::BuildGamePlay}});
  }
  ~MenuDataDir() {
    engine::Engine::Reset();
    storage::PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

// The first build of a run also paints the menu's pictures (they are shared afterwards).
void BM_FirstMainMenuOfTheRun(benchmark::State& state) {
  MenuDataDir dir;
  for (auto _ : state) {
    engine::SceneManager::LoadImmediately(0);
    engine::Engine::RunFrames(1);
  }
}
BENCHMARK(BM_FirstMainMenuOfTheRun)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildMainMenuAndFirstFrame(benchmark::State& state) {
  MenuDataDir dir;
  for (auto _ : state) {
    engine::SceneManager::LoadImmediately(0);
    engine::Engine::RunFrames(1);
  }
  state.SetLabel("goal: under 100 ms");
}
BENCHMARK(BM_BuildMainMenuAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
  MenuDataDir dir;
  engine::SceneManager::LoadImmediately(0);
  engine::Engine::RunFrames(2);
  for (auto _ : state) engine::Engine::RunFrames(1);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The level the menu leads to, for comparison. Goal: under 300 ms.
void BM_BuildGamePlayAndFirstFrame(benchmark::State& state) {
  MenuDataDir dir;
  for (auto _ : state) {
    engine::SceneManager::LoadImmediately(1);
    engine::Engine::RunFrames(1);
  }
  state.SetLabel("goal: under 300 ms");
}
BENCHMARK(BM_BuildGamePlayAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
