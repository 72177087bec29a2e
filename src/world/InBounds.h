#pragma once
// Sits on an enemy spawn point and latches whether its reference point lies inside the bounding
// box of the spawn point's own collider; the spawner only uses points whose latch is set.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class InBounds : public engine::Component {
 public:
  /// The reference transform (set in the scene).
  engine::Transform* m_NewTransform = nullptr;
  /// The collider on the same object, looked up at start.
  engine::Collider* m_Collider = nullptr;
  /// The reference transform's world position, taken once at start.
  glm::vec3 m_Point{0.0f};
  /// True once the collider's bounds have contained m_Point; never returns to false.
  bool inBound = false;

 protected:
  void Start() override;
  void Update() override;
};
