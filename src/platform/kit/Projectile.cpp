/*
 * Flies a projectile by hand, casting a ray over each frame's step before taking it. A strike
 * breaks it up, sets it off or brings it to rest, and the fuse can end it in flight or after
 * landing.
 */
#include "platform/kit/Projectile.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/ExplosiveObject.h"

namespace kit {

void Projectile::OnEnable() {
  launchTime_ = engine::Time::time();
  landed_ = false;
  travelled_ = 0.0f;
}

void Projectile::Update() {
  // Checked before the landed test, so a grenade at rest still goes off.
  if (engine::Time::time() > launchTime_ + fuseTime) {
    Detonate();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (landed_ || dt <= 0.0f) return;
  velocity += physics::Physics::kGravity * gravityScale * dt;
  const glm::vec3 from = transform().position();
  const glm::vec3 step = velocity * dt;
  const float length = glm::length(step);
  if (length <= 0.0f) return;
  if (auto hit = physics::Physics::Raycast(scene(), from, step, length, hitMask)) {
    // Counts the path flown: after 0.6 m, a strike 0.3 m ahead makes 0.9, short of the default 1
    // m.
    if (detonateOnImpact && travelled_ + hit->distance < armingDistance) {
      scene().Destroy(&gameObject());
      return;
    }
    transform().SetPosition(hit->point + hit->normal * 0.05f);
    if (detonateOnImpact) {
      Detonate();
    } else {
      landed_ = true;
      velocity = glm::vec3(0.0f);
    }
    return;
  }
  travelled_ += length;
  transform().SetPosition(from + step);
  // The object already stands at from + step, so this point lies one step ahead of it.
  transform().LookAt(from + step * 2.0f);
}

// The explosive object does the blast and the removal; a fuse that keeps running out after that
// finds it already gone off and does nothing.
void Projectile::Detonate() {
  auto* explosive = GetComponent<ExplosiveObject>();
  if (!explosive) {
    scene().Destroy(&gameObject());
    return;
  }
  // One more than the remaining hit points, so that this single hit uses them up.
  explosive->ApplyDamage({explosive->hitPoints + 1.0f, byPlayer, transform().position(), velocity});
}

}  // namespace kit
