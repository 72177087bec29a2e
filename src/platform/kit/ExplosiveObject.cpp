#include "platform/kit/ExplosiveObject.h"

#include <algorithm>
#include <vector>

#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/KitHooks.h"
#include "platform/physics/Collider.h"

namespace kit {

void ExplosiveObject::ApplyDamage(const DamageInfo& damage) {
  if (detonated_) return;
  hitPoints -= damage.amount;
  if (hitPoints <= 0.0f) Detonate(damage.byPlayer);
}

void ExplosiveObject::Detonate(bool byPlayer) {
  if (detonated_) return;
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
  for (engine::Collider* c : physics::Physics::OverlapSphere(s, center, blastRadius)) {
    Damageable* target = DamageableOf(*c);
    if (auto* part = dynamic_cast<BodyPart*>(target); part && part->enemy) target = part->enemy.get();
    if (!target || target == static_cast<Damageable*>(this)) continue;
    const physics::Bounds b = c->bounds();
    const float distance = glm::length(glm::clamp(center, b.min(), b.max()) - center);
    auto seen =
        std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.target == target; });
    if (seen == victims.end())
      victims.push_back({target, distance});
    else
      seen->distance = std::min(seen->distance, distance);
  }
  for (const Victim& v : victims) {
    const float falloff = blastRadius > 0.0f ? std::clamp(1.0f - v.distance / blastRadius, 0.0f, 1.0f) : 1.0f;
    if (falloff <= 0.0f) continue;
    v.target->ApplyDamage({blastDamage * falloff, byPlayer, center, glm::vec3(0.0f)});
  }
  if (destroyOnDetonate) s.Destroy(&gameObject());
}

}  // namespace kit
