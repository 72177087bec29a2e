#include "world/RPG.h"

#include "platform/engine/Time.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/physics/Rigidbody.h"

void RPG::OnEnable() { startTime = engine::Time::time(); }

void RPG::Start() {
  rb = GetComponent<physics::Rigidbody>();
  ExplosiveComponent = GetComponent<kit::ExplosiveObject>();
}

void RPG::Update() {
  if (rb) rb->AddRelativeForce({0.0f, 0.0f, kThrust});
  if (ExplosiveComponent && engine::Time::time() > startTime + fuseTimeAmt)
    ExplosiveComponent->ApplyDamage({ExplosiveComponent->hitPoints + 1.0f});
}
