// The victory sequence: silence the level, then the won dialog, or first the weapon reward
// screen at the five reward levels.
#include <string>

#include "level/GameManager.h"
#include "level/LevelHooks.h"
#include "level_select/EnvironmentSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"

using storage::PlayerPrefs;

namespace {

// Ties a level to its weapon. The stored index is the level number less one: winning level 6 is
// index 5, which gives weapon 3 and entry 1 of WeaponsToUnlock.
struct Reward {
  int storedLevelIndex;
  int weaponIndex;
  int panel;  // entry of WeaponsToUnlock
};

// Winning levels 2, 6, 12, 24 and 44 grants weapons 2 to 6.
constexpr Reward kRewards[] = {{1, 2, 0}, {5, 3, 1}, {11, 4, 2}, {23, 5, 3}, {43, 6, 4}};

// Searches the constant table, so the returned pointer stays valid; nullptr means the level
// carries no weapon.
const Reward* RewardOf(int storedLevelIndex) {
  for (const Reward& reward : kRewards)
    if (reward.storedLevelIndex == storedLevelIndex) return &reward;
  return nullptr;
}

}  // namespace

// Chooses the route by the stored level index: a reward level goes through the claim check, and
// others open the won dialog directly. Both routes silence the level.
void GameManager::VictoryAnimation() {
  if (RewardOf(PlayerPrefs::GetInt(PrefKeys::kCurrentLevel))) {
    UnlockWeaponClaimScreen();
  } else {
    engine::Debug::Log("Start corotuine");
    ShowGameOverUI(*this, true, 0.0f);
  }
  Invoke(&GameManager::DisableVictorySound, 0.0f);
  GameplaySoundOff();
}

void GameManager::UnlockWeaponClaimScreen() {
  const int storedLevelIndex = PlayerPrefs::GetInt(PrefKeys::kCurrentLevel);
  engine::Debug::Log("UnlockWeaponClaimScreen : " + std::to_string(storedLevelIndex));
  const Reward* reward = RewardOf(storedLevelIndex);
  if (!reward) return;
  // A weapon with a nonzero entry is already owned, so winning its level again skips the claim
  // screen.
  if (PlayerPrefs::GetInt(PrefKeys::Weapon(reward->weaponIndex)) != 0) {
    ShowGameOverUI(*this, true, 0.0f);
  } else {
    Invoke(&GameManager::WeaponUnlockedScreen, 0.0f);
  }
}

void GameManager::WeaponUnlockedScreen() {
  const Reward* reward = RewardOf(PlayerPrefs::GetInt(PrefKeys::kCurrentLevel));
  // Tests that the key exists, not its value, so a stored entry is never overwritten here.
  if (reward && !PlayerPrefs::HasKey(PrefKeys::Weapon(reward->weaponIndex))) {
    if (reward->panel < static_cast<int>(WeaponsToUnlock.size()) && WeaponsToUnlock[reward->panel])
      WeaponsToUnlock[reward->panel]->SetActive(true);
    // The weapon is recorded as the screen opens, not when the claim button is pressed. The next
    // win of this level then finds 1 and goes straight to the dialog.
    PlayerPrefs::SetInt(PrefKeys::Weapon(reward->weaponIndex), 1);
  }
  if (WeaponUnlockScreen) WeaponUnlockScreen->SetActive(true);
}

// Closes the claim screen and goes on to the won dialog, which the reward route held back until
// now.
void GameManager::ClaimButtonPressed() {
  if (LevelHooks* hooks = LevelHooksOf(scene()); hooks && hooks->playButtonClick) hooks->playButtonClick();
  if (WeaponUnlockScreen) WeaponUnlockScreen->SetActive(false);
  ShowGameOverUI(*this, true, 0.1f);
}

void GameManager::DisableVictorySound() {
  if (!VictoryRobot) return;
  if (auto* sound = VictoryRobot->GetComponent<audio::AudioSource>()) sound->Stop();
}

// Switches off the sound object that EnvironmentSettings::GameplaySound switched on. Both find it
// by the stored theme, so that value must stay the same during the level.
void GameManager::GameplaySoundOff() {
  if (!environmentSettings) return;
  const int theme = PlayerPrefs::GetInt(PrefKeys::kSelectedEnv);
  const std::vector<engine::GameObject*>& sounds = environmentSettings->Gameplay_Sounds;
  if (theme < 0 || theme >= static_cast<int>(sounds.size())) {
    engine::Debug::Log("No ambient sound for theme " + std::to_string(theme) + "; nothing to silence");
    return;
  }
  if (sounds[theme]) sounds[theme]->SetActive(false);
}
