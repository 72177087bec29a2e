#pragma once
// The physics world of one scene: every enabled collider and rigid body, stepped each fixed step.
// A step brings moved static and kinematic colliders to their transforms, integrates the dynamic
// bodies, writes their poses back and reports trigger entries (once per entering collider).
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/physics/Physics.h"

namespace physics {

class Rigidbody;

class PhysicsWorld : public engine::SceneSystem {
 public:
  explicit PhysicsWorld(engine::Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void OnObjectDestroyed(engine::GameObject& object) override;

  // Enrolment, called by colliders and rigid bodies as they are enabled and disabled.
  void Add(engine::Collider& collider);
  void Remove(engine::Collider& collider);
  void Rebuild(engine::Collider& collider);
  void OnRigidbodyChanged(Rigidbody& body);

  /// Brings every collider to its transform now, as a step would (queries do this for the
  /// colliders enrolled since the last step).
  void SyncTransforms();

  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    LayerMask mask, bool hitTriggers);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerMask mask, bool hitTriggers);
  std::optional<RaycastHit> CapsuleCast(const glm::vec3& bottom, const glm::vec3& top, float radius,
                                        const glm::vec3& direction, float maxDistance, LayerMask mask,
                                        bool hitTriggers);
  std::vector<engine::Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                               bool hitTriggers);

  /// Colliders enrolled now (tests and benchmarks).
  int colliderCount() const;

 private:
  struct Impl;
  engine::Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace physics
