#pragma once
// Things the player takes by aiming at them and pressing "Use": health, ammunition and weapons.
// The pickup needs a collider (usually a trigger) for the aim to find it.
#include "platform/engine/Component.h"

namespace kit {

class FpsPlayer;

enum class PickupKind { Health, Ammunition, Weapon };

class Pickup : public engine::Component {
 public:
  PickupKind kind = PickupKind::Health;
  /// Hit points a health pickup restores.
  float healthAmount = 50.0f;
  /// The weapon given, or whose reserve an ammunition pickup fills (-1: the weapon in hand).
  int weaponIndex = -1;
  /// Reserve rounds given.
  int rounds = 30;

  bool used() const { return used_; }
  /// Gives its contents to `player` (hiding its interface button first) and removes itself.
  void Use(FpsPlayer& player);

 private:
  bool used_ = false;
};

/// On the player: finds the pickup under the crosshair, shows the matching button and uses the
/// pickup when "Use" is pressed.
class PickupUser : public engine::Component {
 public:
  /// Metres from the eye.
  float useDistance = 3.0f;

  Pickup* aimed() const { return aimed_.get(); }

 protected:
  void Update() override;

 private:
  void ShowButtons(PickupKind* kind);
  engine::Ref<Pickup> aimed_;
  int shown_ = -1;  // the PickupKind whose buttons are showing, -1 for none
};

}  // namespace kit
