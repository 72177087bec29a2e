#pragma once
// The whole game from launch on a fresh data directory, played through a player's devices
// (`PlayerDevices`: real SDL events through the window loop's own frame).
#include <gtest/gtest.h>

#include <memory>

#include "level/GameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "player_devices.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/SceneList.h"
#include "storage_fixture.h"

class WholeGameTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    engine::Debug::SetEcho(false);
    engine::Engine::Reset();
    engine::Random::InitState(1);
    engine::Time::timeScale = 1.0f;
    SaveData::Instance = std::make_unique<SaveData>();
    MyGameManager::Instance().CurrentLevel = 1;
    scenes::RegisterSceneList();
    if (!devices.ready()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Time::timeScale = 1.0f;
    engine::Debug::SetEcho(true);
    TempDataDirTest::TearDown();
  }

  static engine::Scene* Active() { return engine::SceneManager::GetActiveScene(); }
  static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static GameManager& gm() { return *GameManager::instance; }

  /// Runs frames until `done` (at most `limit`); whether it came.
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      devices.Frames(1);
    }
    return done();
  }

  /// A player past level 1 (so no intro) loads level 2 of the first area.
  static void LoadLevelTwo() {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    SaveData::Instance->Level = 2;
    SaveData::Instance->TotalNoOfEnemies = 4;
    SaveData::Instance->EnvironmentIndex = 1;
    SaveLoad::SaveProgress();
    MyGameManager::Instance().CurrentLevel = 2;
    engine::SceneManager::LoadScene("GamePlay");
  }

  PlayerDevices devices;
};
