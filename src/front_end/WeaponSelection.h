#pragma once
// The weapon store: browsing and previewing the weapons, the highlight, buying with coins, the
// forced offer of a weapon a level asked for, and choosing the weapon carried into the next level.
#include <vector>

#include "platform/engine/Component.h"

namespace kit {
class WeaponInventory;
}

class CoinsController;
class LockController;
class StoreMenu;

class WeaponSelection : public engine::Component {
 public:
  /// An object of the preview; nothing here uses it.
  engine::GameObject* CharacterRobotCam = nullptr;
  /// The menu (MainMenuManager): its click, its DisableButtons and PlayButtonClick.
  StoreMenu* mm = nullptr;
  CoinsController* coins = nullptr;
  /// The weapon previewed now; starts from "SelectedWeapon".
  int selectedWeapon = 0;
  /// Store entries indexed by weapon index, each with a LockController (empty where the store
  /// sells no weapon of that index).
  std::vector<engine::GameObject*> Weapons;
  /// Container of the forced offer; it carries a scroll view.
  engine::GameObject* WeaponsToUnlockForcefullyObj = nullptr;
  /// Forced-offer entries indexed by weapon index, each with its own LockController.
  std::vector<engine::GameObject*> WeaponsToUnlockForcefully;
  /// Carries the scroll bar of the weapon list.
  engine::GameObject* ScrollBarForSelection = nullptr;
  /// The preview's weapon inventory, which holds the selected weapon.
  kit::WeaponInventory* PlayerWeapon = nullptr;
  /// The not-enough-coins message.
  engine::GameObject* NoCoinsWarning = nullptr;
  int index = 0;

  /// Entry buttons: previews `weapon` and moves the highlight.
  void SelectWeapon(int weapon);
  void DisplayWeapons(int i);
  /// Highlights the selected entry when it is owned; no other.
  void Hover();
  /// Buys weapon `i` when the balance covers its price (an equal balance does).
  void BuyButtonPressed(int i);
  /// The forced offer's buy button: tries to buy weapon `i`, then closes the offer in any case.
  void Forcefully_BuyButtonPressed(int i);
  /// Shows only the offer for the weapon owed under "UnlockGun".
  void ForcefullyBuyWeapon();
  /// Next button: the previewed weapon is carried into the next level if it is owned.
  void NextButtonPressed();

  /// Whether both the store and the forced offer have an entry for `weapon`.
  bool HasForcedOffer(int weapon) const;

 protected:
  void Start() override;

 private:
  LockController* StoreLock(int weapon) const;
  LockController* ForcedLock(int weapon) const;
  void Click();
};
