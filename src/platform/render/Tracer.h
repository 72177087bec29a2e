#pragma once
// The streak a shot leaves in the air: a thin glowing line from the muzzle to where the shot went,
// with a flash at the muzzle end, so the player sees where fire comes from. It fades out over its
// lifetime and then removes its object. The renderer draws it with the glowing particles.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine {
class Scene;
}

namespace render {

class Tracer : public engine::Component {
 public:
  /// World space, metres.
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec4 color{1.0f, 0.82f, 0.45f, 0.9f};
  /// Metres across the streak.
  float width = 0.05f;
  /// Metres across the flash at the muzzle.
  float flashSize = 0.5f;
  /// Seconds from full strength to gone.
  float lifetime = 0.18f;

  /// 1 when fired, falling to 0.
  float opacity() const;

 protected:
  void Update() override;

 public:
  /// A streak from `from` to `to`, on an object of its own that carries a brief PointLight at
  /// the muzzle.
  static Tracer* Spawn(engine::Scene& scene, const glm::vec3& from, const glm::vec3& to);

 private:
  float age_ = 0.0f;  // scaled seconds
};

}  // namespace render
