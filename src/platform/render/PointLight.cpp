/*
 * Counts a flash down by the frame time and turns the time left into brightness, fading in a
 * straight line.
 */
#include "platform/render/PointLight.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace render {

float PointLight::strength() const {
  if (left_ <= 0.0f || seconds <= 0.0f) return 0.0f;
  // With the defaults, 0.03 s left gives 1.25. The cap holds if seconds is shortened during a
  // flash.
  return intensity * std::min(1.0f, left_ / seconds);
}

void PointLight::Update() { left_ = std::max(0.0f, left_ - engine::Time::deltaTime()); }

void PointLight::Flash() { left_ = std::max(seconds, 0.0f); }

}  // namespace render
