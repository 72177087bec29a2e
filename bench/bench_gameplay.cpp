// One frame of the gameplay scene at level 500, headless: the whole scene (map, props, pickups,
// HUD and dialogs) with all 254 robots of the level spawned and the mission dialog closed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "level/GameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/Enemy.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlay.h"

namespace {

constexpr int kLevel = 500;
constexpr int kRobots = 254;
// Bounds of the set-up's waits: the briefing takes a few seconds of typing, the spawner one robot
// a second; both bounds are several times what a working level needs.
constexpr int kBriefingFrames = 60 * 60;
constexpr int kSpawnFrames = 10 * 10 * kRobots;

// Runs frames of `seconds` until `done` holds; false when it still does not after `maxFrames`, so a
// set-up that can never finish fails the benchmark instead of spinning.
template <typename Done>
bool RunUntil(Done done, float seconds, int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    engine::Engine::Tick(seconds);
  }
  return done();
}

// Loads level 500 with its largest enemy count, closes the briefing and lets the spawner finish.
// The record is that of a player who has reached level 500: the level unlocked and the intro seen,
// so the briefing opens at once. Returns what went wrong, or an empty string.
std::string StartLevel500() {
  std::string dir = (std::filesystem::temp_directory_path() / "steelfield-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return "no temporary data directory";
  storage::PlayerPrefs::Close();
  storage::SetPersistentDataPath(dir);
  engine::Debug::SetEcho(false);
  engine::Engine::Reset();
  engine::Random::InitState(500);
  engine::SceneManager::SetSceneList({{"GamePlay", scenes::BuildGamePlay}});
  MyGameManager::Instance().CurrentLevel = kLevel;
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  SaveData::Instance->Level = kLevel;
  SaveData::Instance->PlayAnimationFirstTime = true;
  SaveData::Instance->TotalNoOfEnemies = kRobots;
  SaveData::Instance->EnvironmentIndex = 1;
  SaveLoad::SaveProgress();
  engine::SceneManager::LoadImmediately(0);

  // The briefing types in real time; its close button shows once the text is out.
  auto closeButton = []() -> ui::Button* {
    if (!GameManager::instance || !GameManager::instance->missionInstructionBox) return nullptr;
    engine::Transform* close = GameManager::instance->missionInstructionBox->transform().Find("CloseButton");
    if (!close || !close->gameObject().activeInHierarchy()) return nullptr;
    return close->gameObject().GetComponent<ui::Button>();
  };
  if (!RunUntil([&] { return closeButton() != nullptr; }, 1.0f / 60.0f, kBriefingFrames))
    return "the briefing of level 500 never offered its close button";
  closeButton()->Click();
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  auto spawned = [&] {
    return scene.FindObjectsOfType<kit::Enemy>().size() >= static_cast<std::size_t>(kRobots);
  };
  if (!RunUntil(spawned, engine::Engine::kMaxFrameSeconds, kSpawnFrames))
    return "the spawner of level 500 stopped before " + std::to_string(kRobots) + " robots";
  return {};
}

// One repetition by default, so a CI run stays short; --benchmark_repetitions=5 gives the median.
void BM_GameplayFrameLevel500(benchmark::State& state) {
  if (const std::string failure = StartLevel500(); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    engine::Engine::Reset();
    return;
  }
  for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
  state.counters["robots"] =
      static_cast<double>(engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>().size());
  state.SetLabel("goal: under 0.5 ms");
  engine::Engine::Reset();
}
BENCHMARK(BM_GameplayFrameLevel500)->Unit(benchmark::kMicrosecond);

void BM_GameplaySceneBuild(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  for (auto _ : state) {
    engine::Scene scene("GamePlay");
    scenes::BuildGamePlay(scene);
    benchmark::DoNotOptimize(scene.objects().size());
  }
}
BENCHMARK(BM_GameplaySceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
