#pragma once
// The player's legs: a capsule that walks, sprints, crouches, lies prone and jumps over terrain
// and obstacles, moved by sweeps and a ground ray rather than by a rigid body.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace kit {

class FpsPlayer;

enum class Stance { Standing, Crouching, Prone };

class FpsWalker : public engine::Component {
 public:
  /// Metres per second.
  float walkSpeed = 4.0f;
  float sprintSpeed = 7.0f;
  float crouchSpeed = 2.0f;
  float proneSpeed = 1.0f;
  /// Upward speed of a jump, metres per second.
  float jumpSpeed = 5.0f;
  /// Metres per second squared.
  float gravity = 20.0f;
  /// Capsule radius and full heights per stance, metres.
  float radius = 0.35f;
  float standingHeight = 1.8f;
  float crouchingHeight = 1.2f;
  float proneHeight = 0.5f;
  /// Ledges up to this height are walked onto.
  float stepHeight = 0.4f;
  /// The eye sits this far below the top of the capsule.
  float eyeBelowTop = 0.15f;

  /// True while the player runs: sprint held, moving forward, standing, on the ground.
  bool sprintActive = false;
  Stance stance() const { return stance_; }
  bool grounded() const { return grounded_; }
  float height() const;
  /// A shove (a blast's), metres per second: the upward part lifts the body, the rest carries
  /// it along the ground and dies away within about half a second.
  void Push(const glm::vec3& velocity);

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 Slide(glm::vec3 position, glm::vec3 move) const;
  void Fall(glm::vec3& position, float dt);
  void FitBody();
  FpsPlayer* player_ = nullptr;
  engine::Transform* eye_ = nullptr;
  Stance stance_ = Stance::Standing;
  Stance fitted_ = Stance::Prone;  // stance the collider and eye were last shaped for
  bool grounded_ = false;
  float verticalSpeed_ = 0.0f;
  glm::vec3 shove_{0.0f};  // horizontal, metres per second
};

}  // namespace kit
