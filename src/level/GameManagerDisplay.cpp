// The player's display: weapon switching and its image, the ammunition text, the health bar with
// the loss at 2 hit points, and the sprint icon.
#include <string>

#include "level/DeathCause.h"
#include "level/GameManager.h"
#include "level/LevelHooks.h"
#include "platform/engine/Debug.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsWalker.h"
#include "platform/kit/HealthDisplay.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

using storage::PlayerPrefs;

// The fallback changes only the returned value; the stored preference keeps its old number.
int GameManager::SelectedWeapon() const {
  const int stored = PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon);
  if (stored >= 0 && stored < static_cast<int>(weaponsImages.size())) return stored;
  engine::Debug::Log("Stored weapon " + std::to_string(stored) + " is not in this level; carrying weapon 1");
  return 1;
}

void GameManager::ChangeWeaponButtonPressed() {
  if (!weapon) return;
  if (weapon->currentWeapon() == kit::kThrownWeapon) weapon->current().carried = false;
  // Awake stores the level number minus one, so 0 here means level 1. The thrown weapon above is
  // dealt with first, in that level too.
  if (PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) == 0) return;  // no switching in level 1

  const int s = SelectedWeapon();
  engine::Debug::Log("WeaponNo" + std::to_string(s));
  const int n = static_cast<int>(weaponsImages.size());
  // The search starts at the stored weapon itself and skips the one in hand. With 8 images,
  // weapons 1, 2 and 5 owned and 2 both stored and in hand, it passes 2, 3 and 4 and stores 5. The
  // next press finds nothing from 5 to 7 and wraps to 1.
  for (int a = s; a < n; ++a) {
    engine::Debug::Log("weapon" + std::to_string(a));
    if (PlayerPrefs::GetInt(PrefKeys::Weapon(a)) == 1 && a != weapon->currentWeapon()) {
      engine::Debug::Log("WeaponNo inside loop" + std::to_string(a));
      PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, a);
      break;
    }
    engine::Debug::Log("length" + std::to_string(n));
    if (a == n - 1) {
      // From the top the search wraps to weapon 1 only, which every player owns.
      if (PlayerPrefs::GetInt(PrefKeys::Weapon(1)) == 1) PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, 1);
      break;
    }
  }
  // Reads the preference again, since the loop reports its choice only there. The routine is
  // started on the inventory, not on this component.
  weapon->StartCoroutine(weapon->SelectWeapon(SelectedWeapon(), false, false));
  ChangeWeaponImages();
}

bool GameManager::Owns(int index) { return PlayerPrefs::GetInt(PrefKeys::Weapon(index)) == 1; }

bool GameManager::SelectOwnedWeapon(int index) {
  if (!weapon || index < 0 || index >= static_cast<int>(weaponsImages.size()) || !Owns(index)) return false;
  // True means owned, not switched: in level 1, or with the weapon already in hand, nothing is
  // stored or raised.
  if (PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) == 0 || index == weapon->currentWeapon()) return true;
  PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, index);
  weapon->StartCoroutine(weapon->SelectWeapon(index, false, false));
  ChangeWeaponImages();
  return true;
}

void GameManager::ChangeWeaponImages() {
  for (engine::GameObject* image : weaponsImages)
    if (image) image->SetActive(false);
  // SelectedWeapon returns 1 even for an empty list, so the lookup below must not be reached then.
  if (weaponsImages.empty()) return;
  if (engine::GameObject* shown = weaponsImages[SelectedWeapon()]) shown->SetActive(true);
}

void GameManager::NoOfBulletsShow() {
  if (!weapon || !BulletsText) return;
  const kit::Weapon& inHand = weapon->current();
  BulletsText->SetText(std::to_string(inHand.bulletsLeft) + "/" + std::to_string(inHand.ammo));
}

void GameManager::ReducePlayerHealth() {
  const auto* display = healthUiObj ? healthUiObj->GetComponent<kit::HealthDisplay>() : nullptr;
  if (!display) return;
  playerHealth = display->healthValue;
  if (HealthSlider) HealthSlider->SetValue(playerHealth);
  // Update calls this every frame, and deadOnce lets the fall run only once. Exactly 2 hit points
  // already count as fallen; 2.5 do not. The cause is shown before the lost dialog is requested.
  if (playerHealth <= 2.0f && deadOnce) {
    deadOnce = false;
    if (deathCause) deathCause->Show();
    if (LevelHooks* hooks = LevelHooksOf(scene()); hooks && hooks->disableAllControls)
      hooks->disableAllControls(false);
    ShowGameOverUI(*this, false, 1.0f);
  }
}

void GameManager::SprintButtonPressed() {
  const auto* walker = player ? player->GetComponent<kit::FpsWalker>() : nullptr;
  // The walker's own sprint counts as well, so a press during it is taken as a stop even when
  // isRunning is false. Only the flag and the icon change here; the walker is just read.
  if (isRunning || (walker && walker->sprintActive)) {
    isRunning = false;
    if (RunOrWalk) RunOrWalk->sprite = Run;
  } else {
    isRunning = true;
    if (RunOrWalk) RunOrWalk->sprite = Walk;
  }
}
