#pragma once
// The gameplay scene at level 500 for the benchmarks: the whole scene (map, props, pickups, HUD and
// dialogs) on a fresh data directory, the briefing closed and all 254 robots of the level spawned.
#include <cstdlib>
#include <filesystem>
#include <memory>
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

namespace bench_level500 {

constexpr int kLevel = 500;
constexpr int kRobots = 254;

// Loads level 500 with its largest enemy count, closes the briefing and lets the spawner finish.
inline engine::Scene& Start() {
  std::string dir = (std::filesystem::temp_directory_path() / "steelfield-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) std::abort();
  storage::PlayerPrefs::Close();
  storage::SetPersistentDataPath(dir);
  engine::Debug::SetEcho(false);
  engine::Engine::Reset();
  engine::Random::InitState(500);
  engine::SceneManager::SetSceneList({{"GamePlay", scenes::BuildGamePlay}});
  MyGameManager::Instance().CurrentLevel = kLevel;
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  SaveData::Instance->TotalNoOfEnemies = kRobots;
  SaveData::Instance->EnvironmentIndex = 1;
  SaveLoad::SaveProgress();
  engine::SceneManager::LoadImmediately(0);
  engine::Engine::RunFrames(400);  // the briefing types in real time
  GameManager::instance->missionInstructionBox->transform()
      .Find("CloseButton")
      ->gameObject()
      .GetComponent<ui::Button>()
      ->Click();
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  // The spawner waits a second or two per robot: ten times faster, it still lays them out alike.
  // Counting them walks every component of the scene: once per few spawns is enough.
  engine::Time::timeScale = 10.0f;
  while (scene.FindObjectsOfType<kit::Enemy>().size() < static_cast<std::size_t>(kRobots))
    engine::Engine::RunFrames(20, engine::Engine::kMaxFrameSeconds);
  engine::Time::timeScale = 1.0f;
  return scene;
}

}  // namespace bench_level500
