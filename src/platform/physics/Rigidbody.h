#pragma once
// A body moved by the physics world: gravity, forces and collisions with other colliders. It uses
// the collider on its own object as its shape.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace physics {

class PhysicsWorld;

enum class ForceMode {
  Force,           // newtons, spread over the next step: an impulse of force * step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, ignoring mass
};

class Rigidbody : public engine::Component {
 public:
  /// Kilograms; must be above 0 for a dynamic body.
  float mass = 1.0f;
  /// Linear damping, 0 to 1 per second.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved by its transform only, never by forces; pushes dynamic bodies it meets.
  bool isKinematic = false;

  /// Metres per second.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;

  /// World-space force, applied at the next physics step.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// The same along the body's own axes (as it is turned now).
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 pendingForce_{0.0f};  // newtons, for the next step
  bool velocityChanged_ = false;  // velocity_ was set here and must reach the world
};

}  // namespace physics
