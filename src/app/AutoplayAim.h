#pragma once
// Where the bot aims at a robot and when it lets a round go. A round leaves somewhere within the
// weapon's cone, so far off the cone is wider than a robot's head: the bot weighs the head, body
// and legs against the cone's width at the robot, aims where the robot falls to the fewest rounds,
// and fires only while the cone sits where it should (the kick of the last shot settled).
#include <array>
#include <glm/vec3.hpp>

namespace kit {
class Enemy;
struct Weapon;
}  // namespace kit

namespace app {

/// A part a round may strike, as seen along the line of fire from the bot's eye.
struct RobotPart {
  glm::vec3 middle{0.0f};
  /// Metres across the view and up from the middle to the edge; a ball's radius in both.
  float halfWidth = 0.0f, halfHeight = 0.0f;
  bool ball = false;
  /// Hit points the robot loses per point a round does to this part.
  float multiplier = 1.0f;
};

/// The head, body and legs of a robot (a part it lacks has no size), and its hit points left.
struct RobotSilhouette {
  std::array<RobotPart, 3> parts{};
  float hitPoints = 0.0f;
};

RobotSilhouette SilhouetteOf(kit::Enemy& robot, const glm::vec3& eye);

/// The cone a weapon's rounds leave in, degrees off the aim: a quarter of it in the sight.
float ConeOf(const kit::Weapon& weapon, bool zoomed);

/// Hit points a round takes on average when it leaves `eye` along `direction` within a cone of
/// `coneDegrees`; no part counts for more than the robot has left.
float DamagePerRound(const RobotSilhouette& robot, const glm::vec3& eye, const glm::vec3& direction,
                     float coneDegrees, const kit::Weapon& weapon);

struct AimPlan {
  glm::vec3 point{0.0f};
  /// Rounds the robot takes on average to fall, aimed at `point` (a large number when the cone
  /// misses it nearly always).
  float rounds = 0.0f;
  /// Hit points a round takes on average there.
  float damage = 0.0f;
};

/// The point on the robot, from its head down to its body, where it falls to the fewest rounds
/// of `weapon` with its cone of `coneDegrees`, seen from `eye`.
AimPlan PlanAim(const RobotSilhouette& robot, const glm::vec3& eye, float coneDegrees,
                const kit::Weapon& weapon);

/// The cone that covers the robot `from` metres off as `coneDegrees` covers it `at` metres off:
/// how the same weapon fares at another distance.
float ConeAtDistance(float coneDegrees, float at, float from);

}  // namespace app
