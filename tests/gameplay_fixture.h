#pragma once
// The real gameplay scene, headless, on a fresh data directory: load it at a level, run frames,
// and reach its controllers and named objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/ui/Button.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlay.h"
#include "storage_fixture.h"

class GamePlayTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    engine::Debug::SetEcho(false);
    engine::Engine::Reset();
    // Spawn points and robots are drawn at random: each test sees the same draws whatever ran before.
    engine::Random::InitState(engine::Random::kStartSeed);
    engine::Time::timeScale = 1.0f;
    engine::SceneManager::SetSceneList({{"GamePlay", scenes::BuildGamePlay}, {"MainMenu", nullptr}});
    analytics::Analytics::ClearEvents();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Time::timeScale = 1.0f;
    engine::Debug::SetEcho(true);
    TempDataDirTest::TearDown();
  }

  /// Saves the record the level selection would leave for `level`, loads the scene and skips the
  /// intro that a fresh record's first level opens with.
  engine::Scene& StartLevel(int level, int enemies = 4, int area = 1) {
    engine::Scene& scene = LoadLevel(level, enemies, area);
    if (gm().StartingAnimation && gm().StartingAnimation->activeSelf()) {
      Click(gm().StartingAnimation, "IntroCanvas/SkipButton");
      engine::Engine::RunFrames(2);  // the briefing takes over
    }
    return scene;
  }

  /// Saves the record the level selection would leave for `level`, then loads the scene.
  engine::Scene& LoadLevel(int level, int enemies = 4, int area = 1) {
    MyGameManager::Instance().CurrentLevel = level;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    // Only unlocked levels can be chosen; this also keeps the newcomer's intro to level 1.
    SaveData::Instance->Level = std::max(SaveData::Instance->Level, level);
    SaveData::Instance->TotalNoOfEnemies = enemies;
    SaveData::Instance->EnvironmentIndex = area;
    SaveLoad::SaveProgress();
    engine::Scene& scene =
        engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("GamePlay"));
    engine::Engine::RunFrames(1);
    return scene;
  }

  static GameManager& gm() { return *GameManager::instance; }
  static UIManager& ui() { return *UIManager::instance; }

  /// Clicks the button called `name` under `dialog`.
  static void Click(engine::GameObject* dialog, std::string_view name) {
    ASSERT_NE(dialog, nullptr);
    engine::Transform* button = dialog->transform().Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->gameObject().GetComponent<ui::Button>()->Click();
  }

  /// How many analytics progression events carried `label`.
  static int Reported(std::string_view label) {
    const auto& events = analytics::Analytics::Events();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.label == label; }));
  }

  /// Runs `seconds` of frames at 60 a second.
  static void Play(float seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  static std::vector<kit::Enemy*> Robots() {
    return engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>();
  }
  static void Kill(kit::Enemy& robot) { robot.ApplyDamage({10000.0f, true}); }

  /// Lets the mission text type out (real time) and closes the dialog.
  static void CloseMission() {
    engine::Engine::RunFrames(600);
    Click(gm().missionInstructionBox, "CloseButton");
    engine::Engine::RunFrames(1);
  }
};
