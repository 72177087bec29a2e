/*
 * Looks ahead along the rigid body's next physics step and acts on a strike before the body gets
 * there. It needs both an explosive object and a rigid body beside it, and does nothing once the
 * explosive has gone off.
 */
#include "platform/kit/ProjectileImpact.h"

#include <glm/geometric.hpp>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/physics/Rigidbody.h"

namespace kit {

void ProjectileImpact::FixedUpdate() {
  auto* explosive = GetComponent<ExplosiveObject>();
  auto* body = GetComponent<physics::Rigidbody>();
  if (!explosive || explosive->detonated() || !body) return;
  const glm::vec3 step = body->velocity() * engine::Time::fixedDeltaTime;
  const float length = glm::length(step);
  // Recorded before the zero-length test, so a rocket that starts at rest still measures from its
  // starting place.
  if (!launched_) launchPoint_ = transform().position(), launched_ = true;
  if (!(length > 0.0f)) return;
  const physics::LayerMask mask = hitMask & AllBut(gameObject().layer);
  const auto hit = physics::Physics::SphereCast(scene(), transform().position(), radius, step, length, mask);
  if (!hit) return;
  // Straight-line distance from the launch point to the contact, not the length of the path flown.
  if (glm::distance(launchPoint_, hit->point) < armingDistance) {
    scene().Destroy(&gameObject());
    return;
  }
  transform().SetPosition(hit->point + hit->normal * 0.05f);
  explosive->ApplyDamage({explosive->hitPoints + 1.0f, byPlayer, hit->point, step / length});
}

}  // namespace kit
