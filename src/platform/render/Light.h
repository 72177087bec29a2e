#pragma once
// The sun: a directional light shining along its object's +z. The renderer uses the first
// enabled Light of the scene; without one, the sky's sun direction lights the world.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace render {

class Light : public engine::Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  /// Casts a shadow map when the quality level has shadows.
  bool shadows = true;
  float shadowStrength = 0.65f;  // 0 none .. 1 black

  /// The direction the light travels, world space, unit length.
  glm::vec3 direction() const;
};

}  // namespace render
