/*
 * Ages, fades and moves one fragment per frame; the pass that reaches the lifetime requests
 * destruction and skips the motion.
 */
#include "platform/fx/Fragment.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace fx {
namespace {

constexpr float kGroundFriction = 0.8f;  // share of sliding speed and spin kept on each bounce
constexpr float kRestSpeed = 0.3f;       // slower bounces than this settle on the ground

}  // namespace

void Fragment::Update() {
  const float dt = engine::Time::deltaTime();
  age_ += dt;
  if (age_ >= lifetime) {
    alpha_ = 0.0f;
    scene().Destroy(&gameObject());
    return;
  }
  // With lifetime 2.5 and fadeTime 1, age 2 gives alpha 0.5. A fadeTime of 0 keeps full alpha to
  // the end and avoids the division.
  alpha_ = fadeTime > 0.0f ? std::clamp((lifetime - age_) / fadeTime, 0.0f, 1.0f) : 1.0f;

  engine::Transform& t = transform();
  velocity.y -= gravity * dt;
  glm::vec3 p = t.position() + velocity * dt;
  const float ground = groundAt ? groundAt(p.x, p.z) : 0.0f;
  // The position is the box's centre, so it rests half a height above ground, whatever its tilt. A
  // non-finite height counts as 0.
  const float floor = (std::isfinite(ground) ? ground : 0.0f) + 0.5f * size.y;
  if (p.y < floor) {
    p.y = floor;
    if (velocity.y < 0.0f) {
      velocity.y = -velocity.y * bounciness;
      // Landing at 5 m/s with bounciness 0.4 rebounds at 2; landing at 0.7 would give 0.28, so it
      // settles. Gravity pulls a settled piece down again next frame, so friction keeps slowing
      // its slide and spin.
      if (velocity.y < kRestSpeed) velocity.y = 0.0f;
      velocity.x *= kGroundFriction;
      velocity.z *= kGroundFriction;
      angularVelocity *= kGroundFriction;
    }
  }
  t.SetPosition(p);
  t.Rotate(angularVelocity * dt);
}

}  // namespace fx
