#pragma once
// A robot's behaviour. Without the hunt flag it stands near its spawn and now and then turns to
// look around; with it, it walks towards the player around obstacles, stops at its firing
// distance and shoots with an aim that trails a moving player. Idle robots cost almost nothing.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kit {

class Enemy;
class FpsPlayer;

class RobotController : public engine::Component {
 public:
  /// Metres per second.
  float speed = 3.0f;
  /// Degrees per second.
  float turnSpeed = 240.0f;
  /// Stops closing in at this distance, metres.
  float firingDistance = 14.0f;
  /// Shoots at the player within this distance, metres.
  float engageDistance = 45.0f;
  /// Hit points per shot that strikes.
  float shotDamage = 4.0f;
  /// Seconds between shots.
  float fireInterval = 1.0f;
  /// Half-angle of the shot cone, degrees.
  float spreadDegrees = 3.0f;
  /// Seconds the aim takes to catch up with the player; a moving player is often missed.
  float aimLag = 0.6f;
  /// Seconds between looks around while idle (each robot waits a random part more).
  float idleLookInterval = 4.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Idle(float dt);
  void Hunt(FpsPlayer& player, float dt);
  glm::vec3 Steer(const glm::vec3& position, const glm::vec3& toward);
  float GroundHeight(const glm::vec3& position) const;
  void TurnToward(float yawDegrees, float dt);
  void Shoot(FpsPlayer& player);

  Enemy* enemy_ = nullptr;
  engine::Ref<FpsPlayer> player_;
  engine::Transform* muzzle_ = nullptr;
  double nextThink_ = 0.0;  // idle: next look around; hunting: next whisker check
  double nextShot_ = 0.0;
  float yaw_ = 0.0f;            // degrees, the way the robot faces
  float idleYaw_ = 0.0f;        // where an idle robot is turning to
  glm::vec3 heading_{0, 0, 1};  // hunting: the way it walks, kept between whisker checks
  float avoidSide_ = 0.0f;      // -1 or +1 while going round an obstacle on that side
  bool hunting_ = false;
  glm::vec3 aimPoint_{0.0f};
  bool aimKnown_ = false;
};

}  // namespace kit
