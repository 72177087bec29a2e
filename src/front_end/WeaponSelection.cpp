/*
 * Runs the weapon store: previewing, buying, and the single forced offer made through "UnlockGun".
 * Weapon numbers index both entry lists, and each entry's LockController supplies its price and
 * locked state. Selecting a weapon changes only the preview and the highlight; NextButtonPressed
 * is what stores the choice. A forced offer is opened by ForcefullyBuyWeapon and closed by
 * Forcefully_BuyButtonPressed, which buys through the ordinary path and then lets the menu move
 * on.
 */
#include "front_end/WeaponSelection.h"

#include <string>

#include "front_end/CoinsController.h"
#include "front_end/LockController.h"
#include "front_end/StoreMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "progress/Coins.h"
#include "progress/PrefKeys.h"

namespace {

// Weapon 3 sits low in the list: both views scroll to it.
constexpr int kScrolledOfferWeapon = 3;
constexpr float kScrolledOfferPosition = 0.876f;

// Null covers a negative or too large index, an empty slot and an entry without a lock, so callers
// can pass a stored weapon number unchecked.
LockController* LockOf(const std::vector<engine::GameObject*>& entries, int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(entries.size()) || !entries[weapon]) return nullptr;
  return entries[weapon]->GetComponent<LockController>();
}

// Sets `bar` and moves the views it scrolls with it, so the position holds even when a view
// starts (and reads its content) after this.
void ScrollTo(ui::Scrollbar* bar, float value) {
  if (!bar) return;
  bar->SetValue(value);
  for (ui::ScrollRect* view : bar->scene().FindObjectsOfType<ui::ScrollRect>(true))
    if (view->verticalScrollbar == bar) view->SetVerticalNormalizedPosition(value);
}

void LogNoEntry(const char* what, int weapon) {
  engine::Debug::Log(std::string(what) + ": the store has no entry for weapon " + std::to_string(weapon));
}

}  // namespace

void WeaponSelection::Start() {
  NoCoinsWarning->SetActive(false);
  selectedWeapon = storage::PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon);
  // A fresh install has stored nothing (0, the knife, which is not sold here): the stand shows
  // weapon 1, which every player owns and which a level carries in that case.
  if (!StoreLock(selectedWeapon)) selectedWeapon = 1;
  SelectWeapon(selectedWeapon);
  Hover();
}

LockController* WeaponSelection::StoreLock(int weapon) const { return LockOf(Weapons, weapon); }

LockController* WeaponSelection::ForcedLock(int weapon) const {
  return LockOf(WeaponsToUnlockForcefully, weapon);
}

// Both entries are needed: the forced one carries the offer, and the purchase itself goes through
// the store's own entry in BuyButtonPressed.
bool WeaponSelection::HasForcedOffer(int weapon) const { return StoreLock(weapon) && ForcedLock(weapon); }

void WeaponSelection::SelectWeapon(int weapon) {
  selectedWeapon = weapon;
  // The inventory's switch is a coroutine and may take several frames, while the highlight below
  // changes at once.
  if (PlayerWeapon) StartCoroutine(PlayerWeapon->SelectWeapon(weapon));
  DisplayWeapons(weapon);
}

void WeaponSelection::DisplayWeapons(int /*i*/) { Hover(); }

// Walks all the entries, so the old highlight goes out as the new one appears. A locked weapon can
// be previewed but gets no highlight.
void WeaponSelection::Hover() {
  for (int k = 0; k < static_cast<int>(Weapons.size()); ++k)
    if (LockController* lock = StoreLock(k); lock && lock->Hover)
      lock->Hover->SetActive(k == selectedWeapon && !lock->isLocked);
}

void WeaponSelection::BuyButtonPressed(int i) {
  LockController* lock = StoreLock(i);
  if (!lock) return LogNoEntry("BuyButtonPressed", i);
  // A balance equal to the price is enough: at a price of 500, 500 coins buy and 499 bring up the
  // warning.
  if (CoinBalance() < lock->price) {
    NoCoinsWarning->SetActive(true);
    return;
  }
  // Paid for before it is selected, because SelectWeapon ends in Hover, which reads the entry's
  // locked state.
  lock->Purchase();
  coins->DisplayCoins();
  SelectWeapon(i);
  Click();
}

// Whichever branch is taken, the closing steps at the end run, so too few coins or a missing entry
// cannot leave the player stuck in the offer.
void WeaponSelection::Forcefully_BuyButtonPressed(int i) {
  LockController* offer = ForcedLock(i);
  if (!offer) {
    LogNoEntry("Forcefully_BuyButtonPressed", i);
  } else if (CoinBalance() < offer->price) {
    NoCoinsWarning->SetActive(true);
  } else {
    engine::Debug::Log("What is i:" + std::to_string(i));
    BuyButtonPressed(i);
    if (offer->LockObj) offer->LockObj->SetActive(false);
    coins->DisplayCoins();
    SelectWeapon(i);
  }
  // Paid or not, the offer is shown once.
  if (mm) mm->ForcedOfferDone();
  WeaponsToUnlockForcefullyObj->SetActive(false);
  // The forced offer ends here, so the store's own list can be scrolled by its bar again.
  if (auto* bar = ScrollBarForSelection->GetComponent<ui::Scrollbar>()) bar->SetInteractable(true);
  // Zero marks the offer as answered; otherwise the same weapon would still be recorded as owed.
  storage::PlayerPrefs::SetInt(PrefKeys::kUnlockGun, 0);
}

void WeaponSelection::ForcefullyBuyWeapon() {
  const int n = storage::PlayerPrefs::GetInt(PrefKeys::kUnlockGun);
  // Hiding every offer first leaves at most one visible, even if entries were active in the scene
  // or from an earlier offer.
  for (engine::GameObject* entry : WeaponsToUnlockForcefully)
    if (entry) entry->SetActive(false);
  // ForcedLock also proves that the index is in range and the entry exists, which the direct
  // indexing below relies on.
  if (ForcedLock(n))
    WeaponsToUnlockForcefully[n]->SetActive(true);
  else
    LogNoEntry("ForcefullyBuyWeapon", n);
  auto* offerView = WeaponsToUnlockForcefullyObj->GetComponent<ui::ScrollRect>();
  if (n == kScrolledOfferWeapon) {
    if (offerView) ScrollTo(offerView->verticalScrollbar, kScrolledOfferPosition);
    ScrollTo(ScrollBarForSelection->GetComponent<ui::Scrollbar>(), kScrolledOfferPosition);
  }
  // Disabled only after the scrolling above, to hold the list on the offered weapon.
  if (offerView) offerView->SetEnabled(false);
}

// A locked weapon may be on the stand, but it is not stored, so the previously stored choice stays
// in force.
void WeaponSelection::NextButtonPressed() {
  LockController* lock = StoreLock(selectedWeapon);
  if (lock && !lock->isLocked) storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, selectedWeapon);
}

void WeaponSelection::Click() {
  if (mm) mm->Click();
}
