#include "front_end/LockController.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/Coins.h"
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
  // A free entry costs nothing, a negative price does not pay the player, and a price above the
  // balance buys nothing.
  if (!SpendCoins(price)) {
    engine::Debug::LogWarning("store: a weapon of " + std::to_string(price) +
                              " coins is beyond the balance; not bought");
    return;
  }
  totalCoins = CoinBalance();
  Unlock();
}
