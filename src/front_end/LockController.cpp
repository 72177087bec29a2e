#include "front_end/LockController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"

void LockController::Start() {
  if (priceText) priceText->SetText(std::to_string(price));
  if (storage::PlayerPrefs::GetInt(key()) == 1 || price <= 0) {
    isLocked = false;
    Unlock();
  } else {
    isLocked = true;
  }
  Check();
}

void LockController::Unlock() {
  storage::PlayerPrefs::SetInt(key(), 1);
  isLocked = false;
  if (LockObj) LockObj->SetActive(false);
}

void LockController::Check() {
  if (LockObj) LockObj->SetActive(isLocked);
}

void LockController::Purchase() {
  // Coins taken and weapon granted reach the disk together or not at all.
  storage::PrefsBatch purchase;
  // A free entry costs nothing; a negative price must not pay the player.
  totalCoins = storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins) - std::max(price, 0);
  storage::PlayerPrefs::SetInt(PrefKeys::kTotalCoins, totalCoins);
  Unlock();
}
