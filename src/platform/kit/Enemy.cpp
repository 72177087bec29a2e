/*
 * Takes hits on an enemy and plays out its death. A hit on a BodyPart is scaled and passed to the
 * linked Enemy's TakeHit, which a hit on the enemy itself reaches directly. When hit points run
 * out, Die moves the enemy's children under a new wreck object and destroys the original. The
 * wreck's Collapse coroutine then tips it over and destroys it too.
 */
#include "platform/kit/Enemy.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/KitHooks.h"
#include "platform/physics/Collider.h"

namespace kit {

void BodyPart::ApplyDamage(const DamageInfo& damage) {
  Enemy* owner = enemy.get();
  if (!owner) {
    engine::Debug::LogError("Body part '" + gameObject().name() +
                            "' is not linked to an enemy's damage model");
    return;
  }
  if (owner->dead()) return;
  if (damage.byPlayer)
    if (auto* head = GetComponent<HeadHitReceiver>(); head && !head->alreadyCounted()) head->OnHeadHit();
  // Scales a copy, as the caller's hit is const: 20 points on a part with multiplier 2.5 cost the
  // enemy 50.
  DamageInfo scaled = damage;
  scaled.amount *= damageMultiplier;
  owner->TakeHit(scaled, region);
}

void Enemy::Awake() {
  // Inactive parts are included, and a link set beforehand is kept.
  for (BodyPart* part : gameObject().GetComponentsInChildren<BodyPart>(true))
    if (!part->enemy) part->enemy = this;
}

void Enemy::TakeHit(const DamageInfo& damage, BodyRegion region) {
  // The negated comparison turns away NaN as well as zero and negative amounts.
  if (dead_ || hitPoints <= 0.0f || !(damage.amount > 0.0f)) return;
  hitPoints -= damage.amount;
  engine::Scene& s = scene();  // Die hands the object to deferred destruction; the scene stays
  if (hitPoints <= 0.0f) Die();
  if (!damage.byPlayer) return;
  // Reported after Die, so dead_ tells the hook whether this hit killed.
  if (KitHooks* hooks = HooksOf(s); hooks && hooks->onPlayerHit)
    hooks->onPlayerHit({region == BodyRegion::Head, dead_, damage.point});
}

void Enemy::Die() {
  // Set before onDeath runs, so damage dealt from inside it returns early in TakeHit instead of
  // starting a second death.
  dead_ = true;
  if (onDeath) onDeath(*this);

  // The body parts move to a wreck that falls over on its own; nothing can hit them any more.
  engine::Scene& s = scene();
  engine::GameObject* wreck = s.CreateObject(gameObject().name() + " Wreck");
  wreck->transform().SetPosition(transform().position());
  wreck->transform().SetRotation(transform().rotation());
  // A copy, because SetParent takes each part out of the list being walked.
  const std::vector<engine::Transform*> parts = transform().children();
  for (engine::Transform* part : parts) part->SetParent(&wreck->transform());
  for (engine::Collider* c : wreck->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
  wreck->AddComponent<Collapse>()->seconds = collapseSeconds;

  gameObject().SetActive(false);
  s.Destroy(&gameObject());
  if (KitHooks* hooks = HooksOf(s); hooks && hooks->onEnemyDeath) hooks->onEnemyDeath(*this);
}

void Collapse::Start() { StartCoroutine(Fall()); }

engine::Routine Collapse::Fall() {
  const glm::quat upright = transform().rotation();
  const glm::vec3 standing = transform().position();
  const glm::vec3 axis = upright * glm::vec3(1, 0, 0);
  for (float t = 0.0f; t < seconds;) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    const float k = std::min(1.0f, seconds > 0.0f ? t / seconds : 1.0f);
    const float eased = k * k;  // falls faster as it goes
    // Worked out from the starting pose, not added up frame by frame: halfway through, eased is
    // 0.25 and 85 degrees gives 21.25.
    transform().SetRotation(glm::angleAxis(glm::radians(tiltDegrees * eased), axis) * upright);
    transform().SetPosition(standing - glm::vec3(0, sink * eased, 0));
  }
  scene().Destroy(&gameObject());
}

}  // namespace kit
