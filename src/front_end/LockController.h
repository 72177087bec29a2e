#pragma once
// One weapon entry of the store: its price, its lock overlay and its ownership key.
#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class LockController : public engine::Component {
 public:
  /// The ownership key is `prefix` followed by `id` in decimal ("Weapon" and the weapon index).
  std::string prefix;
  int id = 0;
  /// True while the entry must be bought.
  bool isLocked = false;
  /// The lock overlay, shown exactly while the entry is locked; the buy button sits on it.
  engine::GameObject* LockObj = nullptr;
  /// The highlight of the selected, owned entry.
  engine::GameObject* Hover = nullptr;
  engine::GameObject* DisableObj = nullptr;
  ui::Text* priceText = nullptr;
  /// Price in coins; 0 or less is free.
  int price = 0;
  /// The balance left by the last purchase through this lock.
  int totalCoins = 0;

  /// Owns the entry: stores 1 under its key and hides the lock.
  void Unlock();
  /// Shows the lock overlay exactly while locked.
  void Check();
  /// Pays the price from the balance and unlocks; the caller has checked the balance.
  void Purchase();

  std::string key() const { return prefix + std::to_string(id); }

 protected:
  void Start() override;
};
