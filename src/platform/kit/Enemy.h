#pragma once
// An enemy's damage model: hit points, the hunt-the-player flag, its body parts and its death.
// Death runs once: the enemy's own death event, the body handed to a collapsing wreck, the robot
// object switched off and removed, and then the game's death hook.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/Damage.h"

namespace kit {

class Enemy;

enum class BodyRegion { Head, Torso, Limb };

/// One hittable part of an enemy; passes its hits, scaled, to the enemy it is linked to.
class BodyPart : public engine::Component, public Damageable {
 public:
  BodyRegion region = BodyRegion::Torso;
  /// Damage taken by the enemy per point dealt to this part.
  float damageMultiplier = 1.0f;
  /// The enemy's damage model; the enemy above the part links it when the enemy wakes.
  engine::Ref<Enemy> enemy;

  /// The player's hits call the part's head marker first; an unlinked part logs an error only.
  void ApplyDamage(const DamageInfo& damage) override;
};

class Enemy : public engine::Component, public Damageable {
 public:
  float hitPoints = 100.0f;
  /// When set, the enemy pursues and attacks the player; otherwise it stays near its spawn.
  bool huntPlayer = false;
  /// Seconds the wreck takes to fall over before it is removed.
  float collapseSeconds = 1.0f;
  /// The enemy's own death event, run first in its death handling (explosion effects and the like).
  std::function<void(Enemy&)> onDeath;

  bool dead() const { return dead_; }
  /// Damage to a dead enemy does nothing.
  void ApplyDamage(const DamageInfo& damage) override { TakeHit(damage, BodyRegion::Torso); }
  /// Damage that struck `region`; the player's hits are reported to the game's hit hook.
  void TakeHit(const DamageInfo& damage, BodyRegion region);

 protected:
  void Awake() override;

 private:
  void Die();
  bool dead_ = false;
};

/// What is left of a dead enemy: tips over and sinks, then removes itself.
class Collapse : public engine::Component {
 public:
  float seconds = 1.0f;
  /// Degrees the wreck turns about its own X axis as it falls.
  float tiltDegrees = 85.0f;
  /// Metres it sinks meanwhile.
  float sink = 0.4f;

 protected:
  void Start() override;

 private:
  engine::Routine Fall();
};

}  // namespace kit
