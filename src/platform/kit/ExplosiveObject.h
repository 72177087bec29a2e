#pragma once
// Something that blows up: damage beyond its hit points sets it off, and the blast damages every
// damageable within its radius (less towards the edge), setting off other explosives in turn.
#include "platform/engine/Component.h"
#include "platform/kit/Damage.h"

namespace kit {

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

  bool detonated() const { return detonated_; }
  /// Goes off when the hit points reach 0; damage after that does nothing.
  void ApplyDamage(const DamageInfo& damage) override;
  /// Goes off now; `byPlayer` passes on to the blast's damage.
  void Detonate(bool byPlayer);

 private:
  bool detonated_ = false;
};

}  // namespace kit
