#include "presentation/Glide.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

float GlideToward(engine::Transform& mover, const engine::Transform& target, float rate, float seconds) {
  float t = seconds * rate;
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;  // a rate of NaN must not lose the ship
  mover.SetPosition(glm::mix(mover.position(), target.position(), t));

  // Normalised linear blend of the turns, not spherical; taken the short way round, since two
  // opposite quaternions name the same turn and a blend between them would pass through zero.
  const glm::quat from = mover.rotation();
  glm::quat to = target.rotation();
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat blended = from * (1.0f - t) + to * t;
  if (glm::length(blended) > 1e-6f) mover.SetRotation(glm::normalize(blended));

  return glm::distance(mover.position(), target.position());
}
