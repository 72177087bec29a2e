#pragma once
// What a hit carries and what can take one, plus the layers the kit puts its bodies on.
#include <glm/vec3.hpp>

#include "platform/physics/Physics.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace kit {

/// Object layers of the kit's bodies; shots skip the shooter's own layer.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
/// Rockets in flight: their own sweeps look past them.
constexpr int kProjectileLayer = 10;

struct DamageInfo {
  /// Hit points taken before any body-part multiplier.
  float amount = 0.0f;
  /// Dealt by the player's own weapons (heads are counted only for these).
  bool byPlayer = false;
  /// Where it struck, and the way a shot travelled (zero for a blast, whose centre is `point`).
  glm::vec3 point{0.0f};
  glm::vec3 direction{0.0f};
  /// Who fired it, when a robot did; valid only while the hit is being handled.
  engine::GameObject* attacker = nullptr;

  /// The blast of an explosive rather than a shot.
  bool blast() const { return direction == glm::vec3(0.0f); }
  /// Where it came from as seen at `at`: the blast's centre, or back along the shot.
  glm::vec3 SourceSeenFrom(const glm::vec3& at) const { return blast() ? point : at - direction; }
};

/// Anything that loses hit points: the player, enemies and their body parts, explosive objects.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDamage(const DamageInfo& damage) = 0;
};

/// The damageable that owns `collider` (its object or the nearest parent that has one).
Damageable* DamageableOf(engine::Collider& collider);

/// Every layer but `layer`.
constexpr physics::LayerMask AllBut(int layer) { return physics::kAllLayers & ~physics::LayerBit(layer); }

}  // namespace kit
