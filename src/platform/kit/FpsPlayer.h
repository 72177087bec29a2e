#pragma once
// The player's body: hit points, the restarting flag and the health display it feeds.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/Damage.h"
#include "platform/kit/KitPlayerState.h"

namespace kit {

class HealthDisplay;
class KitInput;

class FpsPlayer : public engine::Component, public Damageable, public KitPlayerState {
 public:
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  /// Set while the level restarts: the body ignores input and the input layer holds fire.
  bool restartInProgress = false;
  /// Shows hitPoints; found in the scene at start when left empty.
  HealthDisplay* healthDisplay = nullptr;

  bool dead() const { return hitPoints <= 0.0f; }
  /// Whether the body should act on input this frame (alive and not restarting).
  bool controllable() const { return !dead() && !restartInProgress; }
  bool restarting() const override { return restartInProgress; }
  /// The input fields on the player object, or nullptr before the game adds them.
  KitInput* input() const;
  /// The last hit that cost hit points (what brought the player down, once it has), its
  /// attacker left out; and that attacker while it is still in the scene.
  const DamageInfo& lastDamage() const { return lastDamage_; }
  engine::GameObject* lastAttacker() const { return lastAttacker_.get(); }

  void ApplyDamage(const DamageInfo& damage) override;
  /// Adds hit points up to maxHitPoints.
  void Heal(float amount);

 protected:
  void Start() override;

 private:
  void ShowHealth();
  DamageInfo lastDamage_;
  engine::Ref<engine::GameObject> lastAttacker_;
};

}  // namespace kit
