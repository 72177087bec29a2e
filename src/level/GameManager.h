#pragma once
// The controller of one level: set-up from the stored progress and the level's forced weapon,
// enemy spawning and the kill objective, headshots, the victory sequence with its weapon rewards,
// and the weapon, ammunition and health display. The gameplay scene holds exactly one.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"

namespace audio {
class AudioSource;
}
namespace kit {
class Enemy;
class FpsPlayer;
class WeaponInventory;
}  // namespace kit
namespace ui {
class Slider;
class Text;
}  // namespace ui
class DeathCause;
class EnvironmentSettings;
class LevelStats;
class RobotNamesController;
class Timer;
class UIManager;

class GameManager : public engine::Component {
 public:
  /// The controller of the current gameplay scene.
  static GameManager* instance;

  /// The player body; moved to a spawn point, its walker's sprint state read.
  kit::FpsPlayer* player = nullptr;
  /// First weapon, weapon in hand and its rounds.
  kit::WeaponInventory* weapon = nullptr;
  /// One image per weapon index, index 0 first; only the selected one shows.
  std::vector<engine::GameObject*> weaponsImages;
  /// Carries the victory sound.
  engine::GameObject* VictoryRobot = nullptr;
  /// The level's objectives in order.
  std::vector<engine::GameObject*> levelObj;
  /// The objective shown now.
  engine::GameObject* activeObjective = nullptr;
  /// Shown once the level data is applied.
  engine::GameObject* pauseButton = nullptr;
  /// The mission dialog.
  engine::GameObject* missionInstructionBox = nullptr;
  /// The mission text; its object also carries the typing click.
  ui::Text* missionText = nullptr;
  LevelStats* levelStats = nullptr;
  ui::Slider* HealthSlider = nullptr;
  /// Index of the current objective.
  int objectiveCount = 0;
  /// The player's health as last read, hit points.
  float playerHealth = 0.0f;
  /// Handed to the timer by StartTimer, seconds.
  float targetTime = 0.0f;
  /// The timer on the same object.
  Timer* timerRef = nullptr;
  /// The audio source on the same object; the lost dialog plays its sound here.
  audio::AudioSource* myAudio = nullptr;
  /// Kills still needed.
  int NoOfEnemies = 0;
  int NoOfHeadShots = 0;
  int enemiesKilled = 0;
  ui::Text* BulletsText = nullptr;
  ui::Text* EnemiesKilledText = nullptr;
  ui::Text* NoOfHeadShotsText = nullptr;
  engine::GameObject* FireButton = nullptr;
  engine::GameObject* FireButton1 = nullptr;
  /// Carries the kit's health display.
  engine::GameObject* healthUiObj = nullptr;
  /// Black overlay of the intro.
  engine::GameObject* blackOut = nullptr;
  UIManager* UIControls = nullptr;
  /// Theme component; its ambient sounds are silenced at victory.
  EnvironmentSettings* environmentSettings = nullptr;
  engine::GameObject* WeaponUnlockScreen = nullptr;
  /// Root of the intro cut scene.
  engine::GameObject* StartingAnimation = nullptr;
  /// The level's heads-up display (counters, ammunition, health, pause, on-screen controls);
  /// hidden while the intro plays.
  engine::GameObject* hud = nullptr;
  /// Icon of the sprint button and its two faces.
  ui::Image* RunOrWalk = nullptr;
  ui::Sprite Run;
  ui::Sprite Walk;
  /// Shown and hidden by the kit while the player aims at a pickup.
  engine::GameObject* PickUpButton = nullptr;
  engine::GameObject* HealthButton = nullptr;
  /// Kill message with its audio source.
  engine::GameObject* EnemyRobotKilledMsg = nullptr;
  /// Shown by the kit when a health pickup is taken.
  engine::GameObject* HealthIncreasedMsg = nullptr;
  /// Fade overlay shown when the mission dialog closes.
  engine::GameObject* BlackOutController = nullptr;
  /// The five reward panels.
  std::vector<engine::GameObject*> WeaponsToUnlock;
  RobotNamesController* robotNames = nullptr;
  /// The enemies found by the last FollowPlayer; they may die and be removed meanwhile.
  std::vector<engine::Ref<kit::Enemy>> enemyRobots;
  /// The level label.
  ui::Text* levelNum = nullptr;
  /// Enemy templates.
  std::vector<engine::Prefab> enemyPrefabs;
  /// Enemy and player spawn points of the jungle (1) and sand (2) areas.
  std::vector<engine::Transform*> jungleEnemySpawnPoints;
  std::vector<engine::Transform*> sandEnemySpawnPoints;
  std::vector<engine::Transform*> junglePlayerSpawnPoints;
  std::vector<engine::Transform*> sandPlayerSpawnPoints;
  /// Kill message voices.
  std::vector<std::shared_ptr<const audio::AudioClip>> enemyKilled;
  /// Names what brought the player down, in the second before the lost dialog.
  DeathCause* deathCause = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 public:
  // Level set-up and the mission dialog.
  void SetLevelData();
  engine::Routine LevelAnims();
  engine::Routine Typer(std::string instruction);
  void DeactivateMissionDialog();
  void DeactivateBlackOut();
  void StartLevel();
  void StartTimer();
  void skipAnimationButtonPressed();

  // Enemies and the kill objective.
  engine::Routine SpawnEnemies();
  void OnEnemyDie();
  void FollowPlayer();
  void UpdateObjective();
  void RobotNames();

  // Victory and weapon rewards.
  void VictoryAnimation();
  void UnlockWeaponClaimScreen();
  void WeaponUnlockedScreen();
  void ClaimButtonPressed();
  void DisableVictorySound();
  void GameplaySoundOff();

  // Weapon, ammunition and health display.
  void ChangeWeaponButtonPressed();
  /// A weapon key on the desktop or a pad: raises weapon `index` when the player owns it, as the
  /// switch button would (stored as the selection, its name shown); nothing in level 1, where
  /// weapons cannot be switched. False when the player does not own it.
  bool SelectOwnedWeapon(int index);
  /// Its "Weapon" preference says the player owns weapon `index`.
  static bool Owns(int index);
  void ChangeWeaponImages();
  void NoOfBulletsShow();
  void ReducePlayerHealth();
  void SprintButtonPressed();

  /// The forced weapon of a level number, or 0 when the level keeps the stored selection.
  static int ForcedWeapon(int levelNumber);
  /// The intro cut scene is on screen: the player watches and cannot act yet.
  bool IntroPlaying() const;
  /// The mission dialog has been closed and play has begun (the timer runs from then).
  bool LevelStarted() const { return levelStarted; }

 private:
  void RegisterKitHooks();
  /// The victory sequence of kills made before play began (under the intro or the mission
  /// dialog): it waits for play to begin, so the outcome never shows over the intro.
  engine::Routine VictoryOnceStarted();
  /// "SelectedWeapon" when it names one of weaponsImages; otherwise weapon 1, with a log line.
  int SelectedWeapon() const;

  bool deadOnce = true;
  bool isRunning = false;
  /// The level data is applied once per level, at its start; the intro's hand-over finds it
  /// applied (a second application would forget the kills already made).
  bool levelDataApplied = false;
  bool levelStarted = false;
  engine::RoutineHandle spawnEnemies;
  int enemiesSpawned = 0;
};
