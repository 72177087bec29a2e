/*
 * Moves the player by hand each frame: the stance sets the height, walking and any shove are swept
 * sideways as separate slides, and gravity then looks for the floor under the resulting spot. The
 * position passes through these steps as a local value and is written to the transform once, at
 * the end. grounded_ and verticalSpeed_ carry over between frames, so sprinting and jumping build
 * on the last ground check.
 */
#include "platform/kit/FpsWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kit {
namespace {
constexpr float kSkin = 0.02f;       // gap kept to surfaces so the next sweep starts outside them
constexpr float kShoveDecay = 6.0f;  // of a shove's speed lost per second, as a share
}  // namespace

float FpsWalker::height() const {
  switch (stance_) {
    case Stance::Crouching:
      return crouchingHeight;
    case Stance::Prone:
      return proneHeight;
    default:
      return standingHeight;
  }
}

void FpsWalker::Push(const glm::vec3& velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return;
  shove_ += glm::vec3(velocity.x, 0.0f, velocity.z);
  if (velocity.y > 0.0f) {
    // A fall is cancelled first, so a push of 4 while falling at 5 gives 4 upward rather than 1
    // downward.
    verticalSpeed_ = std::max(verticalSpeed_, 0.0f) + velocity.y;
    grounded_ = false;
  }
}

void FpsWalker::Start() {
  player_ = GetComponent<FpsPlayer>();
  eye_ = transform().Find("MainCamera");
  FitBody();
}

void FpsWalker::Update() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  const KitInput* input = player_ ? player_->input() : GetComponent<KitInput>();
  const bool control = input && (!player_ || player_->controllable());

  // Without control the last stance is kept, so a dead player doesn't stand up; prone wins when
  // both are held.
  stance_ = !control            ? stance_
            : input->proneHold  ? Stance::Prone
            : input->crouchHold ? Stance::Crouching
                                : Stance::Standing;
  FitBody();

  glm::vec3 position = transform().position();
  sprintActive = false;
  if (control) {
    const float moveX = std::isfinite(input->moveX) ? input->moveX : 0.0f;
    const float moveY = std::isfinite(input->moveY) ? input->moveY : 0.0f;
    sprintActive = input->sprintHold && moveY > 0.0f && stance_ == Stance::Standing && grounded_;
    const float speed = sprintActive                   ? sprintSpeed
                        : stance_ == Stance::Crouching ? crouchSpeed
                        : stance_ == Stance::Prone     ? proneSpeed
                                                       : walkSpeed;
    glm::vec3 forward = transform().forward(), right = transform().right();
    forward.y = right.y = 0.0f;
    glm::vec3 wish = right * moveX + forward * moveY;
    // Only longer wishes are cut to 1, so a half-pushed stick walks at half speed and diagonals
    // gain nothing.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    if (glm::length(wish) > 1e-4f) position = Slide(position, wish * speed * dt);
    if (grounded_ && input->jumpPress && stance_ == Stance::Standing) {
      verticalSpeed_ = jumpSpeed;
      grounded_ = false;
    }
  }
  if (glm::length(shove_) > 0.05f) {
    position = Slide(position, shove_ * dt);
    // At 60 frames per second this keeps 90%; the floor at 0 stops a frame longer than 1/6 s from
    // reversing the shove.
    shove_ *= std::max(0.0f, 1.0f - kShoveDecay * dt);
  } else {
    shove_ = glm::vec3(0.0f);
  }
  Fall(position, dt);
  transform().SetPosition(position);
}

// Moves the capsule (lifted by the step height, so low ledges pass under it) along `move`,
// sliding along what it meets, at most three times.
glm::vec3 FpsWalker::Slide(glm::vec3 position, glm::vec3 move) const {
  const physics::LayerMask mask = AllBut(gameObject().layer);
  for (int pass = 0; pass < 3 && glm::length(move) > 1e-5f; ++pass) {
    // Prone leaves no room to lift: 0.5 - 0.7 is negative, so the lift is 0; standing gets the
    // full 0.4.
    const float lift = std::min(stepHeight, std::max(0.0f, height() - 2.0f * radius));
    const glm::vec3 bottom = position + glm::vec3(0, radius + lift, 0);
    const glm::vec3 top = position + glm::vec3(0, std::max(radius + lift, height() - radius), 0);
    const float length = glm::length(move);
    const glm::vec3 dir = move / length;
    auto hit = physics::Physics::CapsuleCast(scene(), bottom, top, radius, dir, length + kSkin, mask);
    if (!hit) return position + move;
    const float travel = std::max(0.0f, hit->distance - kSkin);
    position += dir * travel;
    glm::vec3 normal = hit->normal;
    normal.y = 0.0f;
    if (glm::length(normal) < 1e-4f) return position;
    normal = glm::normalize(normal);
    const glm::vec3 rest = dir * (length - travel);
    // Drops the part heading into the wall: 1 m along x against a wall at 45 degrees leaves (0.5,
    // 0, 0.5), about 0.7 m for the next pass.
    move = rest - normal * glm::dot(rest, normal);
  }
  return position;
}

// Gravity and the ground: a ray from step height down finds the floor under the feet.
void FpsWalker::Fall(glm::vec3& position, float dt) {
  verticalSpeed_ -= gravity * dt;
  const float drop = verticalSpeed_ * dt;
  const physics::LayerMask mask = AllBut(gameObject().layer);
  // The ray starts stepHeight above the feet. On the ground it reaches a further 0.4 m below them,
  // so walking down steps keeps contact; in the air it adds just 0.05 m to this frame's fall, so
  // landing doesn't come early.
  const float reach = stepHeight + std::max(0.0f, -drop) + (grounded_ ? stepHeight : 0.05f);
  // No ray while rising, or a jump would be snapped back to the floor in its first frame.
  auto ground = verticalSpeed_ <= 0.0f
                    ? physics::Physics::Raycast(scene(), position + glm::vec3(0, stepHeight, 0), {0, -1, 0},
                                                reach, mask)
                    : std::nullopt;
  if (ground) {
    position.y = ground->point.y;
    verticalSpeed_ = 0.0f;
    grounded_ = true;
  } else {
    position.y += drop;
    grounded_ = false;
  }
}

void FpsWalker::FitBody() {
  // fitted_ starts as Prone and stance_ as Standing, so the first call from Start does shape the
  // body.
  if (fitted_ == stance_) return;
  fitted_ = stance_;
  if (auto* capsule = GetComponent<physics::CapsuleCollider>()) {
    capsule->radius = radius;
    capsule->height = height();
    capsule->center = {0.0f, height() * 0.5f, 0.0f};
    capsule->Refresh();
  }
  if (eye_) eye_->SetLocalPosition({0.0f, height() - eyeBelowTop, 0.0f});
}

}  // namespace kit
