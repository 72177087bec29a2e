#pragma once
// Scene queries: rays, sphere and capsule sweeps and overlaps, filtered by collision layer.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class Scene;
}  // namespace engine

namespace physics {

/// One bit per object layer (GameObject::layer, 0 to 31).
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

struct RaycastHit {
  engine::Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// From the query's origin to the point, in metres.
  float distance = 0.0f;
};

class Physics {
 public:
  /// World gravity, metres per second squared.
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  /// The nearest collider along the ray within `maxDistance`, or none. A zero direction hits nothing.
  static std::optional<RaycastHit> Raycast(engine::Scene& scene, const glm::vec3& origin,
                                           const glm::vec3& direction, float maxDistance,
                                           LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(engine::Scene& scene, const glm::vec3& origin,
                                            const glm::vec3& direction, float maxDistance,
                                            LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  /// The first collider met by a sphere moved along the direction; the point lies on the collider.
  static std::optional<RaycastHit> SphereCast(engine::Scene& scene, const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              LayerMask layerMask = kAllLayers, bool hitTriggers = false);
  /// The same with an upright capsule whose caps' centres are `bottom` and `top`.
  static std::optional<RaycastHit> CapsuleCast(engine::Scene& scene, const glm::vec3& bottom,
                                               const glm::vec3& top, float radius, const glm::vec3& direction,
                                               float maxDistance, LayerMask layerMask = kAllLayers,
                                               bool hitTriggers = false);
  /// Every collider that overlaps the sphere, in no set order.
  static std::vector<engine::Collider*> OverlapSphere(engine::Scene& scene, const glm::vec3& center,
                                                      float radius, LayerMask layerMask = kAllLayers,
                                                      bool hitTriggers = false);
};

}  // namespace physics
