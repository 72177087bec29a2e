/*
 * Estimates how a weapon's cone of fire meets a robot and picks the point to aim at. SilhouetteOf
 * reduces the robot to three outlines as seen from the eye: head, torso and the rest. Odds lays a
 * fixed pattern of sample rounds over them and returns the share striking each, which
 * ExpectedRounds turns into rounds to a kill and DamageOf into damage per round. PlanAim runs that
 * chain for points from head to body and keeps the one needing the fewest rounds. The pattern is
 * fixed, so equal input gives equal plans.
 */
#include "app/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/kit/Enemy.h"
#include "platform/kit/Weapon.h"
#include "platform/physics/Collider.h"

namespace app {
namespace {

// Points spread evenly over the unit disc, as the weapon spreads its rounds over its cone.
constexpr int kSamples = 64;
struct DiscPoints {
  std::array<glm::vec2, kSamples> at{};
  DiscPoints() {
    constexpr float kGoldenAngle = 2.39996323f;
    for (int i = 0; i < kSamples; ++i) {
      // The square root gives each sample an equal share of the disc's area; a radius linear in i
      // would crowd the centre. Radii run from about 0.09 at i = 0 to 0.996 at i = 63.
      const float r = std::sqrt((static_cast<float>(i) + 0.5f) / kSamples);
      at[i] = r * glm::vec2(std::cos(kGoldenAngle * i), std::sin(kGoldenAngle * i));
    }
  }
};
const DiscPoints kDisc;

// Hit points worth counting toward a robot's fall: the toughest robot's and some over.
constexpr int kMostHitPoints = 400;
// Rounds given for a robot the cone all but misses.
constexpr float kHopeless = 1e4f;

struct Basis {
  glm::vec3 right, up;
};

// Expects a unit direction. Looking straight up or down, the cross product vanishes and cannot be
// normalized, so the world's X axis stands in.
Basis BasisOf(const glm::vec3& direction) {
  glm::vec3 right = glm::cross(direction, glm::vec3(0.0f, 1.0f, 0.0f));
  right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
  return {right, glm::cross(right, direction)};
}

// The odds of a round along `direction` within the cone striking each part.
std::array<float, 3> Odds(const RobotSilhouette& robot, const glm::vec3& eye, const glm::vec3& direction,
                          float coneDegrees) {
  const glm::vec3 d = glm::normalize(direction);
  const Basis basis = BasisOf(d);
  const float spread = std::tan(glm::radians(std::max(coneDegrees, 0.0f)));
  // Each part is measured on its own plane across the line of fire, at its own depth, because the
  // cone widens with distance.
  struct Seen {
    glm::vec2 middle;
    float reach;  // the cone's radius at the part, metres
  };
  std::array<Seen, 3> seen{};
  for (std::size_t k = 0; k < robot.parts.size(); ++k) {
    const glm::vec3 v = robot.parts[k].middle - eye;
    const float depth = glm::dot(v, d);
    const glm::vec3 off = v - d * depth;
    seen[k] = {{glm::dot(off, basis.right), glm::dot(off, basis.up)}, std::max(depth, 0.0f) * spread};
  }
  std::array<int, 3> hits{};
  for (const glm::vec2& p : kDisc.at)
    for (std::size_t k = 0; k < robot.parts.size(); ++k) {
      const RobotPart& part = robot.parts[k];
      if (part.halfWidth <= 0.0f) continue;
      // The sample's place relative to the part's middle, in metres. With a zero cone every sample
      // falls on the axis, so a part's odds are 0 or 1.
      const glm::vec2 at = p * seen[k].reach - seen[k].middle;
      const bool struck = part.ball ? glm::dot(at, at) < part.halfWidth * part.halfWidth
                                    : std::abs(at.x) < part.halfWidth && std::abs(at.y) < part.halfHeight;
      if (struck) {
        ++hits[k];
        // A round strikes one part only. Where outlines overlap the lower slot takes it, head
        // before torso before the rest, so the three odds never sum above 1.
        break;
      }
    }
  return {hits[0] / float(kSamples), hits[1] / float(kSamples), hits[2] / float(kSamples)};
}

float PartDamage(const RobotSilhouette& robot, std::size_t k, const kit::Weapon& weapon) {
  return weapon.damage * robot.parts[k].multiplier;
}

// Rounds the robot takes on average to fall with these odds: each round either misses or takes a
// part's damage off what is left.
float ExpectedRounds(const RobotSilhouette& robot, const std::array<float, 3>& odds,
                     const kit::Weapon& weapon) {
  const float strike = odds[0] + odds[1] + odds[2];
  // The smallest odds above zero are 1/64, so this catches a cone with no sample on the robot and
  // keeps the divisions by strike below from dividing by zero.
  if (strike < 1e-3f) return kHopeless;
  const int hitPoints = std::clamp(static_cast<int>(std::ceil(robot.hitPoints)), 1, kMostHitPoints);
  // Pellets strike separately, so a shell is reckoned by its average damage, and never as less
  // than one round.
  if (weapon.pellets > 1) {
    float perRound = 0.0f;
    for (std::size_t k = 0; k < odds.size(); ++k) perRound += odds[k] * PartDamage(robot, k, weapon);
    return std::max(1.0f, hitPoints / (perRound * static_cast<float>(weapon.pellets)));
  }
  // rounds[h] is the average for h hit points left, filled upward because each entry needs the
  // smaller ones. Misses repeat the same state, hence the division by strike. With odds of 0.5 on
  // one part, 50 damage and 100 hit points, rounds[50] = 1 / 0.5 = 2 and rounds[100] = (1 + 0.5 *
  // 2) / 0.5 = 4.
  std::vector<float> rounds(static_cast<std::size_t>(hitPoints) + 1, 0.0f);
  for (int h = 1; h <= hitPoints; ++h) {
    float sum = 1.0f;
    for (std::size_t k = 0; k < odds.size(); ++k) {
      const int left = static_cast<int>(std::ceil(static_cast<float>(h) - PartDamage(robot, k, weapon)));
      if (left > 0) sum += odds[k] * rounds[static_cast<std::size_t>(left)];
    }
    rounds[static_cast<std::size_t>(h)] = sum / strike;
  }
  return std::min(rounds.back(), kHopeless);
}

// Damage beyond the hit points left counts for nothing: odds of 0.5 on a part taking 100 from a
// robot with 30 left give 15, not 50.
float DamageOf(const RobotSilhouette& robot, const std::array<float, 3>& odds, const kit::Weapon& weapon) {
  float damage = 0.0f;
  for (std::size_t k = 0; k < odds.size(); ++k)
    damage += odds[k] * std::min(PartDamage(robot, k, weapon), robot.hitPoints);
  return std::min(damage * static_cast<float>(std::max(1, weapon.pellets)), std::max(robot.hitPoints, 0.0f));
}

}  // namespace

RobotSilhouette SilhouetteOf(kit::Enemy& robot, const glm::vec3& eye) {
  RobotSilhouette silhouette;
  silhouette.hitPoints = robot.hitPoints;
  for (kit::BodyPart* part : robot.gameObject().GetComponentsInChildren<kit::BodyPart>()) {
    // The slot order is relied on elsewhere: Odds tries the slots in this order, and PlanAim reads
    // 0 as the head and 1 as the body.
    const std::size_t slot = part->region == kit::BodyRegion::Head    ? 0
                             : part->region == kit::BodyRegion::Torso ? 1
                                                                      : 2;
    RobotPart& seen = silhouette.parts[slot];
    const engine::Transform& at = part->transform();
    seen.middle = at.position();
    seen.multiplier = part->damageMultiplier;
    if (const auto* ball = part->GetComponent<physics::SphereCollider>()) {
      seen.ball = true;
      seen.halfWidth = seen.halfHeight = ball->radius;
    } else if (const auto* box = part->GetComponent<physics::BoxCollider>()) {
      // Turned to the bot or sideways on, the box shows its width or its depth, or some of both.
      glm::vec3 across = glm::cross(seen.middle - eye, glm::vec3(0.0f, 1.0f, 0.0f));
      across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
      // A box 0.6 wide and 0.3 deep gives a half width of 0.3 face on, 0.15 sideways and about
      // 0.32 at 45 degrees.
      seen.halfWidth = 0.5f * (box->size.x * std::abs(glm::dot(at.right(), across)) +
                               box->size.z * std::abs(glm::dot(at.forward(), across)));
      seen.halfHeight = 0.5f * box->size.y;
    }
  }
  return silhouette;
}

float ConeOf(const kit::Weapon& weapon, bool zoomed) { return weapon.spread * (zoomed ? 0.25f : 1.0f); }

float DamagePerRound(const RobotSilhouette& robot, const glm::vec3& eye, const glm::vec3& direction,
                     float coneDegrees, const kit::Weapon& weapon) {
  return DamageOf(robot, Odds(robot, eye, direction, coneDegrees), weapon);
}

AimPlan PlanAim(const RobotSilhouette& robot, const glm::vec3& eye, float coneDegrees,
                const kit::Weapon& weapon) {
  const RobotPart& head = robot.parts[0];
  const RobotPart& body = robot.parts[1];
  // From the head's middle down its side to the body's middle: the cone wider than the head
  // still strikes the body below it.
  std::array<glm::vec3, 5> points{body.middle, body.middle, body.middle, body.middle, body.middle};
  if (head.halfWidth > 0.0f) {
    const glm::vec3 down{0.0f, head.halfHeight, 0.0f};
    points = {head.middle, head.middle - 0.5f * down, head.middle - down,
              glm::mix(head.middle - down, body.middle, 0.5f), body.middle};
  }
  // Starts worse than kHopeless, so even a point the cone misses from replaces it. It is returned
  // as is only when every point lies within a millimetre of the eye.
  AimPlan best{points[0], kHopeless * 2.0f, 0.0f};
  for (const glm::vec3& point : points) {
    const glm::vec3 toward = point - eye;
    if (glm::length(toward) < 1e-3f) continue;
    const std::array<float, 3> odds = Odds(robot, eye, toward, coneDegrees);
    const float rounds = ExpectedRounds(robot, odds, weapon);
    // The margin lets a later point win only by a real gain, so ties stay with the earlier point,
    // nearer the head.
    if (rounds < best.rounds - 1e-3f) best = {point, rounds, DamageOf(robot, odds, weapon)};
  }
  return best;
}

// The cone that is as wide at distance `at` as the given one is at `from`. For 2 degrees, `from`
// 20 and `at` 10 it returns about 4 degrees.
float ConeAtDistance(float coneDegrees, float at, float from) {
  if (at <= 0.0f) return coneDegrees;
  return glm::degrees(std::atan(std::tan(glm::radians(coneDegrees)) * from / at));
}

}  // namespace app
