/*
 * Finds the Damageable a collider belongs to, null when there is none.
 */
#include "platform/kit/Damage.h"

#include "platform/physics/Collider.h"

namespace kit {

Damageable* DamageableOf(engine::Collider& collider) {
  return collider.gameObject().GetComponentInParent<Damageable>();
}

}  // namespace kit
