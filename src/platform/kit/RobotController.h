#pragma once
// A robot's behaviour. Without the hunt flag it stands near its spawn and now and then turns to
// look around; with it, it walks the navigation mesh to a spot from which it can shoot the
// player (within its firing distance and in sight) and shoots with an aim that trails a moving
// player. On the mesh it walks in its area's crowd, keeping clear of the other robots and of the
// player; a robot that stops making progress, or finds no path to the player, plans again for
// the nearest reachable spot in sight. Off the mesh (or in a scene without one) it walks straight
// at the player. Idle robots cost almost nothing.
#include <glm/vec3.hpp>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/Navigation.h"

namespace kit {

class Enemy;
class FpsPlayer;

class RobotController : public engine::Component {
 public:
  /// Metres per second.
  float speed = 3.0f;
  /// Degrees per second.
  float turnSpeed = 240.0f;
  /// Stops closing in at this distance when the player is in sight, metres.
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
  /// Its body's radius in the crowd, metres.
  float radius = 0.45f;
  /// A hunting robot that has come less than stuckDistance metres nearer its goal in stuckSeconds
  /// plans again.
  float stuckSeconds = 2.5f;
  float stuckDistance = 0.75f;
  /// Metres walked between two footsteps.
  float stride = 1.4f;

  /// Times it planned again for being stuck or finding no path to the player.
  int replans() const { return replans_; }
  /// Whether it walks in a crowd on the navigation mesh.
  bool onMesh() const { return static_cast<bool>(agent_); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Enrol();
  void FollowMove(Navigation& navigation);
  void Idle(float dt);
  void Hunt(FpsPlayer& player, float dt);
  void Plan(const glm::vec3& target, bool lost);
  /// Starts timing how much nearer its goal the robot comes in stuckSeconds.
  void StartProgressClock();
  std::optional<nav::SurfacePoint> SpotInSight(const nav::SurfacePoint& from, const glm::vec3& target) const;
  bool InSight(const glm::vec3& feet, const glm::vec3& target) const;
  glm::vec3 WalkStraight(const glm::vec3& position, const glm::vec3& toward, float dt) const;
  float GroundHeight(const glm::vec3& position) const;
  void TurnToward(float yawDegrees, float dt);
  void Shoot(FpsPlayer& player);
  void Step(const glm::vec3& from, const glm::vec3& to);

  Enemy* enemy_ = nullptr;
  engine::Ref<FpsPlayer> player_;
  engine::Transform* muzzle_ = nullptr;
  audio::AudioSource* voice_ = nullptr;
  std::shared_ptr<const audio::AudioClip> footstep_, shot_;
  float walked_ = 0.0f;               // metres since the last footstep
  Navigation* navigation_ = nullptr;  // the scene's, found when it enrols
  Navigation::Agent agent_;
  bool enrolled_ = false;   // tried to join the crowd (once per enable)
  glm::vec3 placed_{0.0f};  // where the crowd last put the robot
  double nextThink_ = 0.0;  // idle: next look around; hunting: next look at the way
  double nextShot_ = 0.0;
  float yaw_ = 0.0f;      // degrees, the way the robot faces
  float idleYaw_ = 0.0f;  // where an idle robot is turning to
  bool hunting_ = false;
  bool standing_ = false;          // hunting: at a spot from which it shoots
  bool lost_ = false;              // hunting: no path to the player; heading for a spot in sight
  glm::vec3 goal_{0.0f};           // hunting: where it walks to
  glm::vec3 plannedFor_{0.0f};     // where the player stood when it last planned
  double progressCheck_ = 0.0;     // when it next checks that it came nearer its goal
  float progressDistance_ = 0.0f;  // metres to its goal at the clock's start, less any made since
  bool clockRunning_ = false;      // hunting: walking, the progress clock started
  int replans_ = 0;
  glm::vec3 aimPoint_{0.0f};
  bool aimKnown_ = false;
};

}  // namespace kit
