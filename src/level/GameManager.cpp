// Level set-up: progress, the forced weapon, the player's spawn, the level label, the mission
// dialog and the start of play.
#include "level/GameManager.h"

#include <string>

#include "level/PauseController.h"
#include "level/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "progress/MyGameManager.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "services/Qor_GameManager.h"

using storage::PlayerPrefs;

GameManager* GameManager::instance = nullptr;

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 500;

// A level number from outside the game's range (a damaged carrier) would feed every label, key
// and table below; the nearest real level is played instead.
void KeepLevelInRange() {
  int& level = MyGameManager::Instance().CurrentLevel;
  if (level >= kFirstLevel && level <= kLastLevel) return;
  const int playable = level < kFirstLevel ? kFirstLevel : kLastLevel;
  engine::Debug::Log("Level " + std::to_string(level) + " is not a level of this game; playing level " +
                     std::to_string(playable));
  level = playable;
}

engine::Transform* RandomEntry(const std::vector<engine::Transform*>& points) {
  if (points.empty()) return nullptr;
  return points[engine::Random::Range(0, static_cast<int>(points.size()))];
}

}  // namespace

int GameManager::ForcedWeapon(int levelNumber) {
  switch (levelNumber) {
    case 1:
    case 2:
      return 7;
    case 3:
      return 2;
    case 7:
      return 3;
    case 13:
      return 4;
    case 25:
      return 5;
    case 45:
      return 6;
    default:
      return 0;
  }
}

void GameManager::Awake() {
  instance = this;
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  KeepLevelInRange();
  const int level = MyGameManager::Instance().CurrentLevel;
  PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, level - 1);
  // Robots spawn from the first frame, also while the intro plays; a kill before the level data
  // is applied counts against the level's full count.
  NoOfEnemies = SaveData::Instance->TotalNoOfEnemies;
  if (const int forced = ForcedWeapon(level)) {
    if (level == 13) engine::Debug::Log("This is level : " + std::to_string(level));
    PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, forced);
    ChangeWeaponImages();
  }
  RegisterKitHooks();
}

void GameManager::Start() {
  const SaveData& record = *SaveData::Instance;
  engine::Debug::Log("Environment to spawn : " + std::to_string(record.EnvironmentIndex));
  engine::Transform* spawn = nullptr;
  if (record.EnvironmentIndex == 2)
    spawn = RandomEntry(sandPlayerSpawnPoints);
  else if (record.EnvironmentIndex == 1)
    spawn = RandomEntry(junglePlayerSpawnPoints);
  if (spawn && player) player->transform().SetPosition(spawn->position());

  spawnEnemies = StartCoroutine(SpawnEnemies());
  if (PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon) == 0) PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, 1);
  engine::Debug::Log("Current Level:" + std::to_string(PlayerPrefs::GetInt(PrefKeys::kCurrentLevel)));
  myAudio = GetComponent<audio::AudioSource>();
  timerRef = GetComponent<Timer>();

  if (SaveData::Instance->PlayAnimationFirstTime) {
    NoOfHeadShots = 0;
    enemiesKilled = 0;
  } else {
    if (StartingAnimation) StartingAnimation->SetActive(true);
    SaveData::Instance->PlayAnimationFirstTime = true;
    SaveLoad::SaveProgress();
  }
  // Applied now also when an intro plays, so that the level's weapon reaches the kit before its
  // inventory equips one; the intro's hand-over then finds the level set up.
  SetLevelData();
  if (levelNum) levelNum->SetText("关卡: " + std::to_string(MyGameManager::Instance().CurrentLevel));
}

void GameManager::Update() {
  NoOfBulletsShow();
  ReducePlayerHealth();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool GameManager::IntroPlaying() const { return StartingAnimation && StartingAnimation->activeInHierarchy(); }

void GameManager::SetLevelData() {
  if (levelDataApplied) return;
  levelDataApplied = true;
  const SaveData& record = *SaveData::Instance;
  NoOfEnemies = record.TotalNoOfEnemies - enemiesKilled;
  if (NoOfHeadShotsText) NoOfHeadShotsText->SetText(std::to_string(NoOfHeadShots));
  if (EnemiesKilledText)
    EnemiesKilledText->SetText(std::to_string(enemiesKilled) + " / " +
                               std::to_string(record.TotalNoOfEnemies));
  engine::Debug::Log("Selected weapon:" + std::to_string(PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon)));
  engine::Debug::Log("Weapon selected weapon");
  if (weapon) weapon->firstWeapon = SelectedWeapon();
  ChangeWeaponImages();
  FollowPlayer();
  StartCoroutine(LevelAnims());
}

engine::Routine GameManager::LevelAnims() {
  if (pauseButton) pauseButton->SetActive(true);
  co_await engine::NextFrame();
}

engine::Routine GameManager::Typer(std::string instruction) {
  engine::Debug::Log("tYPER");
  engine::Time::timeScale = 0.0001f;
  if (auto* freeze = GetComponent<PauseController>()) freeze->SetEnabled(true);
  if (missionInstructionBox) missionInstructionBox->SetActive(true);
  co_await engine::WaitForSecondsRealtime(0.04f);
  audio::AudioSource* click = missionText ? missionText->GetComponent<audio::AudioSource>() : nullptr;
  // One typed character is one code point, so Chinese text types a glyph at a time.
  for (const char32_t character : ui::DecodeUtf8(instruction)) {
    if (click && click->isActiveAndEnabled()) click->Play();  // quiet once the briefing is closed
    if (missionText) {
      std::string typed = missionText->text();
      ui::AppendUtf8(typed, character);
      missionText->SetText(std::move(typed));
    }
    co_await engine::WaitForSecondsRealtime(0.04f);
  }
}

void GameManager::DeactivateMissionDialog() {
  // Closed in the frame it opened, the freeze has not started yet: it must not start after.
  if (auto* freeze = GetComponent<PauseController>()) freeze->SetEnabled(false);
  engine::Time::timeScale = 1.0f;
  if (missionInstructionBox) missionInstructionBox->SetActive(false);
  if (BlackOutController) BlackOutController->SetActive(true);
  Invoke(&GameManager::DeactivateBlackOut, 1.002f);
  StartLevel();
}

void GameManager::DeactivateBlackOut() {
  if (BlackOutController) BlackOutController->SetActive(false);
}

void GameManager::StartLevel() {
  levelStarted = true;
  Qor_Plugin::Qor_GameManager::Instance().AnalyticsEventStart(
      "Level " + std::to_string(MyGameManager::Instance().CurrentLevel) + " Start");
  NoOfBulletsShow();
  StartTimer();  // play begins: the clock of the won dialog runs from here
}

void GameManager::StartTimer() {
  if (timerRef) timerRef->StartTimer(targetTime);
}

void GameManager::skipAnimationButtonPressed() {
  if (StartingAnimation) StartingAnimation->SetActive(false);
}

void GameManager::RegisterKitHooks() {
  auto& hooks = scene().System<kit::KitHooks>();
  hooks.onEnemyDeath = [](kit::Enemy&) {
    if (instance) instance->OnEnemyDie();
  };
  hooks.setPickUpButtonVisible = [](bool visible) {
    if (instance && instance->PickUpButton) instance->PickUpButton->SetActive(visible);
  };
  hooks.setHealthButtonVisible = [](bool visible) {
    if (instance && instance->HealthButton) instance->HealthButton->SetActive(visible);
  };
  hooks.showHealthIncreasedMsg = [] {
    if (!instance) return;
    if (instance->HealthButton) instance->HealthButton->SetActive(false);
    if (instance->HealthIncreasedMsg) instance->HealthIncreasedMsg->SetActive(true);
  };
}
