#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace audio {
namespace {

// How far a sound fully to one side pulls toward that ear: the other ear keeps a little, as a
// head does not block all of it.
constexpr float kPanDepth = 0.8f;
constexpr float kQuarterTurn = 1.5707963f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Reach ReachOf(const Attenuation& curve) {
  const float near = std::isfinite(curve.minDistance) ? std::max(curve.minDistance, 0.01f) : 1.0f;
  return {near, std::isnan(curve.maxDistance) ? near : std::max(curve.maxDistance, near)};
}

float Falloff(const Attenuation& curve, float distance) {
  const auto [near, far] = ReachOf(curve);
  if (!std::isfinite(distance)) return 0.0f;
  switch (curve.rolloff) {
    case Rolloff::None:
      return 1.0f;
    case Rolloff::Inverse:
      return near / std::clamp(distance, near, far);
    case Rolloff::Linear:
      return far > near ? std::clamp(1.0f - (distance - near) / (far - near), 0.0f, 1.0f)
                        : (distance <= near ? 1.0f : 0.0f);
  }
  return 1.0f;
}

StereoGain Spatialize(const Attenuation& curve, const glm::vec3& source, const glm::vec3& listener,
                      const glm::vec3& listenerRight) {
  if (curve.rolloff == Rolloff::None) return {};
  if (!Finite(source) || !Finite(listener)) return {0.0f, 0.0f};
  const glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  const float loud = Falloff(curve, distance);
  const float rightLength = Finite(listenerRight) ? glm::length(listenerRight) : 0.0f;
  if (distance < 1e-3f || rightLength < 1e-6f) return {loud, loud};
  const float side = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
  // Equal power across the ears, scaled so a sound in the middle is at full loudness in both.
  const float angle = (side * kPanDepth + 1.0f) * 0.5f * kQuarterTurn;
  const float toLeft = std::min(1.0f, std::cos(angle) * 1.41421356f);
  const float toRight = std::min(1.0f, std::sin(angle) * 1.41421356f);
  return {loud * toLeft, loud * toRight};
}

}  // namespace audio
