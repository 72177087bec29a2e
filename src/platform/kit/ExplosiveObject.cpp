/*
 * Wears down an explosive's hit points and sets off its blast once. Detonate tells the explosion
 * hook, plays the sound and walks the colliders within the radius, pushing bodies and noting each
 * damageable with its nearest distance. Damage is dealt only after that walk, so a target with
 * several colliders is hurt once. Push and damage both fade with distance through Falloff.
 */
#include "platform/kit/ExplosiveObject.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsWalker.h"
#include "platform/kit/KitHooks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kit {
namespace {

float Falloff(float distance, float radius) {
  // Falls in a straight line from 1 at the centre to 0 at the radius: distance 2 of radius 8 gives
  // 0.75. A radius of zero or less gives full strength.
  return radius > 0.0f ? std::clamp(1.0f - distance / radius, 0.0f, 1.0f) : 1.0f;
}

// Nearest distance from `center` to the collider's box.
float DistanceTo(const engine::Collider& c, const glm::vec3& center) {
  const physics::Bounds b = c.bounds();
  // Clamping the centre into the box gives the box's nearest point; a centre inside the box gives
  // distance 0.
  return glm::length(glm::clamp(center, b.min(), b.max()) - center);
}

}  // namespace

void ExplosiveObject::ApplyDamage(const DamageInfo& damage) {
  if (detonated_) return;
  hitPoints -= damage.amount;
  if (hitPoints <= 0.0f) Detonate(damage.byPlayer);
}

void ExplosiveObject::Detonate(bool byPlayer) {
  if (detonated_) return;
  // Set before any hook or damage call: a neighbouring explosive set off by this blast may hit
  // back, and that hit must not detonate this one again.
  detonated_ = true;
  if (isGreenTruck)
    for (int i = 1; i <= 4; ++i)
      if (engine::Transform* part = transform().GetChild(i)) part->gameObject().SetActive(false);

  engine::Scene& s = scene();
  const glm::vec3 center = transform().position();
  if (KitHooks* hooks = HooksOf(s); hooks && hooks->onExplosion) hooks->onExplosion(center, blastRadius);
  audio::PlayClipAt(s, audio::Clips::Get("explosion"), center);

  // Each damageable is hurt once, by its part nearest the centre; body parts hurt their enemy.
  struct Victim {
    Damageable* target;
    float distance;
  };
  std::vector<Victim> victims;
  std::vector<FpsWalker*> shoved;
  const std::vector<engine::Collider*> reached = physics::Physics::OverlapSphere(s, center, blastRadius);
  for (engine::Collider* c : reached) {
    const float distance = DistanceTo(*c, center);
    Push(*c, center, distance, shoved);
    Damageable* target = DamageableOf(*c);
    // Swapping a linked part for its enemy makes all its parts one victim, and the part's own
    // damage multiplier is not applied to a blast.
    if (auto* part = dynamic_cast<BodyPart*>(target); part && part->enemy) target = part->enemy.get();
    if (!target || target == static_cast<Damageable*>(this)) continue;
    auto seen =
        std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.target == target; });
    if (seen == victims.end())
      victims.push_back({target, distance});
    else
      seen->distance = std::min(seen->distance, distance);
  }
  for (const Victim& v : victims) {
    const float falloff = Falloff(v.distance, blastRadius);
    if (falloff <= 0.0f) continue;
    const float share = IsShooter(*v.target) ? shooterShare : 1.0f;
    // The zero direction is what marks this as a blast. With blastDamage 100, falloff 0.75 and a
    // share of 0.5, the target takes 37.5.
    v.target->ApplyDamage({blastDamage * falloff * share, byPlayer, center, glm::vec3(0.0f)});
  }
  if (destroyOnDetonate) s.Destroy(&gameObject());
}

bool ExplosiveObject::IsShooter(const Damageable& target) const {
  const auto* component = dynamic_cast<const engine::Component*>(&target);
  // A target that is not a component, or an explosive with no shooter set, never counts as the
  // shooter.
  return component && shooter && &component->gameObject() == shooter.get();
}

// Away from the centre and a little up, so a body on the ground is lifted off it rather than
// pressed into it. The player's body is shoved once, by its part nearest the centre.
void ExplosiveObject::Push(engine::Collider& c, const glm::vec3& center, float distance,
                           std::vector<FpsWalker*>& shoved) const {
  const float speed = blastPush * Falloff(distance, blastRadius);
  if (!(speed > 0.0f)) return;
  glm::vec3 away = c.bounds().center - center;
  // When the centres nearly coincide there is no usable direction to normalize, so straight up is
  // taken.
  away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0.0f, 1.0f, 0.0f);
  // A level direction (1, 0, 0) becomes about (0.89, 0.45, 0), still of length 1, so speed alone
  // sets the strength.
  away = glm::normalize(away + glm::vec3(0.0f, 0.5f, 0.0f));
  if (FpsWalker* walker = c.gameObject().GetComponentInParent<FpsWalker>()) {
    if (std::find(shoved.begin(), shoved.end(), walker) != shoved.end()) return;
    shoved.push_back(walker);
    walker->Push(away * speed);
  } else if (auto* body = c.gameObject().GetComponent<physics::Rigidbody>();
             body && !body->isKinematic && body != GetComponent<physics::Rigidbody>()) {
    // Applied as a change of velocity, so blastPush acts as a speed whatever the body's mass.
    body->AddForce(away * speed, physics::ForceMode::VelocityChange);
  }
}

}  // namespace kit
