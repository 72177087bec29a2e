#pragma once
// A mark on a surface (a bullet hole): a small textured square lying on the surface, facing
// along its object's +z (the surface normal). It fades out after its lifetime and then removes
// its object.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

namespace engine {
class Scene;
}

namespace render {

class Decal : public engine::Component {
 public:
  /// Most marks in a scene at once; placing one more removes the oldest.
  static constexpr int kMaxDecals = 64;

  TextureRef texture;  // nullptr: a bullet hole
  glm::vec4 color{1.0f};
  float size = 0.12f;      // metres across
  float lifetime = 12.0f;  // seconds at full strength
  float fadeTime = 2.0f;   // seconds to fade out after that

 protected:
  void Update() override;

 public:
  /// 1 while fresh, falling to 0 over the fade.
  float opacity() const;

  /// Puts a mark at `point` on a surface facing `normal` (world space), a hair above it.
  static Decal* Place(engine::Scene& scene, const glm::vec3& point, const glm::vec3& normal,
                      float size = 0.12f);

 private:
  float age_ = 0.0f;  // scaled seconds
};

}  // namespace render
