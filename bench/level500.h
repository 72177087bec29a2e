#pragma once
// The gameplay scene at level 500 for the benchmarks: the whole scene (map, props, pickups, HUD and
// dialogs) on a fresh data directory, the briefing closed and all 254 robots of the level spawned.
// Every wait is bounded, so a set-up that can never finish fails its benchmark instead of spinning.
#include <memory>
#include <string>

#include "TempDataDir.h"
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

namespace bench_level500 {

constexpr int kLevel = 500;
constexpr int kRobots = 254;
// Bounds of the set-up's waits: the briefing takes a few seconds of typing, the spawner one robot
// a second or two; both bounds are several times what a working level needs.
constexpr int kBriefingFrames = 60 * 60;
constexpr int SpawnSteps(int robots) { return 10 * robots; }

// Runs `step` until `done` holds; false when it still does not after `maxSteps`.
template <typename Done, typename Step>
bool RunUntil(Done done, Step step, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

// Loads level 500 with `robots` to fight (its own count by default), closes the briefing and lets
// the game's spawner bring them all. The record is that of a player who has reached level 500, so
// the briefing opens at once. Returns what went wrong, or an empty string.
inline std::string Start(int robots = kRobots) {
  const std::string dir = bench_data::MakeTempDataDir("steelfield-bench");
  if (dir.empty()) return "no temporary data directory";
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
  SaveData::Instance->TotalNoOfEnemies = robots;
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
  if (!RunUntil([&] { return closeButton() != nullptr; }, [] { engine::Engine::Tick(1.0f / 60.0f); },
                kBriefingFrames))
    return "the briefing of level 500 never offered its close button";
  closeButton()->Click();
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  // The spawner waits a second or two per robot: ten times faster, it still lays them out alike.
  // Counting them walks every component of the scene: once per few spawns is enough.
  engine::Time::timeScale = 10.0f;
  const bool spawned = RunUntil(
      [&] { return scene.FindObjectsOfType<kit::Enemy>().size() >= static_cast<std::size_t>(robots); },
      [] { engine::Engine::RunFrames(20, engine::Engine::kMaxFrameSeconds); }, SpawnSteps(robots));
  engine::Time::timeScale = 1.0f;
  if (!spawned) return "the spawner of level 500 stopped before " + std::to_string(robots) + " robots";
  return {};
}

}  // namespace bench_level500
