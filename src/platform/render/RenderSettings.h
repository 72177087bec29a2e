#pragma once
// The look of the whole world: the sky, the ambient light and the fog. One set for the game;
// a level's theme sets the sky when it starts.
#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace render {

class RenderSettings {
 public:
  /// A ShaderKind::Sky material, or nullptr for the cameras' background colour.
  static MaterialRef skybox;
  /// Light reaching every surface. With a sky, the ambient also takes the sky's colours from
  /// above and the ground colour from below, scaled by ambientFromSky (0..1).
  static glm::vec3 ambientLight;
  static float ambientFromSky;
  static bool fog;
  /// Without a sky, the fog's colour; with one, the sky's horizon colour is used.
  static glm::vec3 fogColor;
  /// Exponential-squared density per metre (multiplied by the sky's haze).
  static float fogDensity;

  /// Back to the defaults: no sky, mild ambient, light fog.
  static void Reset();
};

}  // namespace render
