#include "world/RPG.h"

#include "platform/engine/Time.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/ProjectileImpact.h"
#include "platform/physics/Rigidbody.h"

void RPG::OnEnable() { startTime = engine::Time::time(); }

void RPG::Start() {
  rb = GetComponent<physics::Rigidbody>();
  ExplosiveComponent = GetComponent<kit::ExplosiveObject>();
}

void RPG::Update() {
  if (rb) rb->AddRelativeForce({0.0f, 0.0f, kThrust});
  if (ExplosiveComponent && engine::Time::time() > startTime + fuseTimeAmt) {
    // The blast at the end of the fuse is the shooter's as much as one where it strikes.
    const auto* impact = GetComponent<kit::ProjectileImpact>();
    ExplosiveComponent->ApplyDamage({ExplosiveComponent->hitPoints + 1.0f, impact && impact->byPlayer});
  }
}
