/*
 * Holds what game code asks of a body until the physics world's next step collects it. Forces add
 * up in pendingForce_, while impulses and velocity changes alter velocity_ at once and raise a
 * flag.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

glm::vec3 Rigidbody::velocity() const { return velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  velocityChanged_ = true;
}

glm::vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  const float m = mass > 0.0f ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Stored as a force, so it is multiplied by mass: 3 m/s² on 2 kg becomes 6 N.
      pendingForce_ += force * m;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity_ + force / m);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity_ + force);
      break;
  }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().OnRigidbodyChanged(*this); }

void Rigidbody::OnDisable() {
  // Without a world there is nothing to rebuild.
  if (auto* world = scene().FindSystem<PhysicsWorld>()) world->OnRigidbodyChanged(*this);
}

}  // namespace physics
