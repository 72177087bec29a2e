#pragma once
// Something that blows up: damage beyond its hit points sets it off, and the blast damages every
// damageable within its radius (less towards the edge), setting off other explosives in turn, and
// shoves the player and loose bodies away from its centre. The one who fired it takes only a share
// of its damage, as a shooter's own blast should not be the deadliest thing on the field.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/Damage.h"

namespace engine {
class Collider;
}

namespace kit {

class FpsWalker;

class ExplosiveObject : public engine::Component, public Damageable {
 public:
  float hitPoints = 30.0f;
  /// Metres.
  float blastRadius = 6.0f;
  /// Hit points dealt at the centre; falls off linearly to nothing at the radius.
  float blastDamage = 120.0f;
  /// A truck: its second to fifth children (the parts that fly off) are hidden as it goes off.
  bool isGreenTruck = false;
  /// Whether the object is removed by its blast (trucks stay as wrecks).
  bool destroyOnDetonate = true;
  /// Metres per second given at the centre to the player's body and loose rigid bodies, falling
  /// off like the damage.
  float blastPush = 8.0f;
  /// Who fired it (empty for set-pieces); its own blast deals it shooterShare of the damage.
  engine::Ref<engine::GameObject> shooter;
  float shooterShare = 0.5f;

  bool detonated() const { return detonated_; }
  /// Goes off when the hit points reach 0; damage after that does nothing.
  void ApplyDamage(const DamageInfo& damage) override;
  /// Goes off now; `byPlayer` passes on to the blast's damage.
  void Detonate(bool byPlayer);

 private:
  bool IsShooter(const Damageable& target) const;
  void Push(engine::Collider& c, const glm::vec3& center, float distance,
            std::vector<FpsWalker*>& shoved) const;
  bool detonated_ = false;
};

}  // namespace kit
