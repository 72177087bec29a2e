/*
 * Gives game code static physics queries that take a scene and pass the work to that scene's
 * PhysicsWorld. Nothing is kept here between calls, so results depend only on the world and the
 * arguments, and two scenes never see each other's colliders.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

std::optional<RaycastHit> Physics::Raycast(engine::Scene& scene, const glm::vec3& origin,
                                           const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                                           bool hitTriggers) {
  // The arguments pass through untouched: the direction is not normalised and the distance is not
  // checked at this level.
  return scene.System<PhysicsWorld>().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(engine::Scene& scene, const glm::vec3& origin,
                                            const glm::vec3& direction, float maxDistance,
                                            LayerMask layerMask, bool hitTriggers) {
  return scene.System<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(engine::Scene& scene, const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              LayerMask layerMask, bool hitTriggers) {
  // A sphere is a capsule whose two ends coincide, so one sweep serves both queries and they share
  // the same filtering and hit rules.
  return scene.System<PhysicsWorld>().CapsuleCast(origin, origin, radius, direction, maxDistance, layerMask,
                                                  hitTriggers);
}

std::optional<RaycastHit> Physics::CapsuleCast(engine::Scene& scene, const glm::vec3& bottom,
                                               const glm::vec3& top, float radius, const glm::vec3& direction,
                                               float maxDistance, LayerMask layerMask, bool hitTriggers) {
  // The two points are the centres of the end caps, not the tips: the shape reaches a further
  // radius beyond each. SphereCast depends on this when it passes the same point twice.
  return scene.System<PhysicsWorld>().CapsuleCast(bottom, top, radius, direction, maxDistance, layerMask,
                                                  hitTriggers);
}

std::vector<engine::Collider*> Physics::OverlapSphere(engine::Scene& scene, const glm::vec3& center,
                                                      float radius, LayerMask layerMask, bool hitTriggers) {
  return scene.System<PhysicsWorld>().OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace physics
