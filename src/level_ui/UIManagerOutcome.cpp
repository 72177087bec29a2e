// The end of a level: the won and lost dialogs, the per-theme unlock counter, and the move to
// the next level with its record, play area, enemy count and weapon gate.
#include <string>

#include "level/GameManager.h"
#include "level/Timer.h"
#include "level_select/EnvironmentSettings.h"
#include "level_ui/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/storage/Prefs.h"
#include "progress/LevelEnemies.h"
#include "progress/MyGameManager.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "services/Qor_GameManager.h"

using storage::PlayerPrefs;

namespace {

constexpr int kLastLevel = 500;

struct WeaponGate {
  int storedLevelIndex;  // after advancing: the number of the level just won
  int weaponIndex;
};

// Levels 3, 7, 13, 25 and 45 equip weapons 2 to 6; a player without one buys it first.
constexpr WeaponGate kWeaponGates[] = {{2, 2}, {6, 3}, {12, 4}, {24, 5}, {44, 6}};

void Report(const std::string& outcome) {
  Qor_Plugin::Qor_GameManager::Instance().AnalyticsEventStart(
      "Level " + std::to_string(MyGameManager::Instance().CurrentLevel) + outcome);
}

}  // namespace

engine::Routine UIManager::GameOverUI(bool result, float delayTime) {
  // The outcome is decided: the level's clock stops now, not when its dialog comes up.
  if (GameManager* gm = GameManager::instance; gm && gm->timerRef) gm->timerRef->stop = true;
  co_await engine::WaitForSeconds(delayTime);
  if (!gameOverOnce) co_return;
  gameOverOnce = false;
  if (result) {
    HidesBanner();
    if (MyGameManager::Instance().CurrentLevel == kLastLevel) {
      // There is no next level: the closing scene plays and brings the won dialog on after it.
      if (Next) Next->SetActive(false);
      if (finalCutScene)
        finalCutScene->SetActive(true);
      else if (WinDialogue)
        WinDialogue->SetActive(true);
    } else {
      if (victoryDisplay) victoryDisplay->SetActive(true);
      if (WinDialogue) WinDialogue->SetActive(true);
      UnlockLevel();
    }
    Report(" Won");
  } else {
    GameManager* gm = GameManager::instance;
    if (gm && gm->myAudio && loseAud) gm->myAudio->PlayOneShot(loseAud);
    HidesBanner();
    if (LoseDialogue) LoseDialogue->SetActive(true);
    Report(" lost");
  }
  StopAllAudios();
  engine::Time::timeScale = 0.0f;
}

void UIManager::UnlockLevel() {
  const int storedLevelIndex = PlayerPrefs::GetInt(PrefKeys::kCurrentLevel);
  const std::string key = PrefKeys::UnlockedLevels(PlayerPrefs::GetInt(PrefKeys::kSelectedEnv));
  if (PlayerPrefs::GetInt(key) == storedLevelIndex) PlayerPrefs::SetInt(key, storedLevelIndex + 1);
}

void UIManager::NextLevel() {
  ShowsBanner();
  engine::Debug::Log("Current Level" + std::to_string(PlayerPrefs::GetInt(PrefKeys::kCurrentLevel)));

  SaveData& record = *SaveData::Instance;
  int& level = MyGameManager::Instance().CurrentLevel;
  const int won = level;
  ++level;
  const int next = level;
  if (won == record.Level) record.Level = next;
  record.TotalNoOfEnemies = EnemiesOfLevel(next);
  record.EnvironmentIndex = EnvironmentSettings::PlayAreaOfLevel(next);
  SaveLoad::SaveProgress();

  if (ButtonClickSound) ButtonClickSound->Play();
  engine::Time::timeScale = 1.0f;
  const int storedLevelIndex = PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) + 1;
  PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, storedLevelIndex);
  engine::Debug::Log("UI Next : " + std::to_string(storedLevelIndex));

  for (const WeaponGate& gate : kWeaponGates) {
    if (gate.storedLevelIndex == storedLevelIndex &&
        PlayerPrefs::GetInt(PrefKeys::Weapon(gate.weaponIndex)) == 0) {
      PlayerPrefs::SetInt(PrefKeys::kUnlockGun, gate.weaponIndex);
      GoToStore();
      return;
    }
  }
  if (WinDialogue) WinDialogue->SetActive(false);
  if (LoseDialogue) LoseDialogue->SetActive(false);
  StartCoroutine(Loading("GamePlay"));
}
