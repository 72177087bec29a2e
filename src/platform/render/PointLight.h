#pragma once
// A glow that lights what stands near it for a moment: a muzzle flash. Flash() lights it at full
// strength and it fades out over `seconds`. The renderer adds the brightest lit one of the frame
// to the sun's light on the world and the weapon in hand; one is enough for flashes a few frames
// long, and it costs the lit shader one light.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace render {

class PointLight : public engine::Component {
 public:
  glm::vec3 color{1.0f, 0.72f, 0.38f};
  /// Brightness at the start of a flash, where 1 matches the sun at its brightest.
  float intensity = 2.5f;
  /// Metres: it lights nothing farther away, and most near its centre.
  float range = 7.0f;
  /// Seconds a flash takes to fade out.
  float seconds = 0.06f;

  /// Brightness now: intensity at the start of a flash, falling to 0.
  float strength() const;

 protected:
  void Update() override;

 public:
  /// Lights it at full strength.
  void Flash();

 private:
  float left_ = 0.0f;  // seconds of the flash still to run
};

}  // namespace render
