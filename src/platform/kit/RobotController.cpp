#include "platform/kit/RobotController.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/physics/Collider.h"

namespace kit {
namespace {

constexpr float kChest = 1.2f;          // metres above the feet where whiskers and shots start
constexpr float kWhiskerLength = 3.0f;  // metres
constexpr float kWhiskerAngle = 35.0f;  // degrees either side of the heading
constexpr double kSteerInterval = 0.25;

float YawOf(const glm::vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }
glm::vec3 DirOf(float yaw) { return {std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))}; }
float WrapDegrees(float d) { return std::remainder(d, 360.0f); }

}  // namespace

void RobotController::Awake() {
  enemy_ = GetComponent<Enemy>();
  muzzle_ = transform().Find("Muzzle");
}

void RobotController::Start() {
  yaw_ = idleYaw_ = transform().eulerAngles().y;
  // Spread the robots' thinking over time so they do not all think in the same frame.
  nextThink_ = engine::Time::time() + engine::Random::Range(0.0f, idleLookInterval);
}

void RobotController::Update() {
  if (!enemy_ || enemy_->dead()) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  if (!enemy_->huntPlayer) {
    hunting_ = false;
    Idle(dt);
    return;
  }
  if (!hunting_) {
    hunting_ = true;
    nextThink_ = 0.0;  // look for a way at once
  }
  if (!player_) player_ = scene().FindObjectOfType<FpsPlayer>();
  if (player_ && !player_->dead()) Hunt(*player_.get(), dt);
}

void RobotController::Idle(float dt) {
  if (std::abs(WrapDegrees(idleYaw_ - yaw_)) > 0.5f) {
    TurnToward(idleYaw_, dt * 0.3f);
    return;
  }
  if (engine::Time::time() < nextThink_) return;
  nextThink_ = engine::Time::time() + idleLookInterval * engine::Random::Range(1.0f, 1.5f);
  idleYaw_ = yaw_ + engine::Random::Range(-90.0f, 90.0f);
}

void RobotController::Hunt(FpsPlayer& player, float dt) {
  glm::vec3 position = transform().position();
  const glm::vec3 target = player.transform().position();
  glm::vec3 toward = target - position;
  toward.y = 0.0f;
  const float distance = glm::length(toward);
  if (distance > 1e-3f) toward /= distance;

  if (distance > firingDistance) {
    if (engine::Time::time() >= nextThink_) {
      nextThink_ = engine::Time::time() + kSteerInterval;
      heading_ = Steer(position, toward);
    }
    position += heading_ * speed * dt;
    position.y = GroundHeight(position);
    transform().SetPosition(position);
  }
  TurnToward(YawOf(distance <= engageDistance ? toward : heading_), dt);

  // The aim drifts toward the player's chest, so it trails a player on the move.
  const glm::vec3 chest = target + glm::vec3(0, kChest, 0);
  if (!aimKnown_) aimPoint_ = chest, aimKnown_ = true;
  aimPoint_ += (chest - aimPoint_) * std::min(1.0f, dt / std::max(0.05f, aimLag));
  if (distance <= engageDistance && engine::Time::time() >= nextShot_) {
    nextShot_ = engine::Time::time() + fireInterval * engine::Random::Range(0.8f, 1.2f);
    Shoot(player);
  }
}

// Three whiskers: straight toward the player if clear, else the clearer side.
glm::vec3 RobotController::Steer(const glm::vec3& position, const glm::vec3& toward) {
  const glm::vec3 chest = position + glm::vec3(0, kChest, 0);
  const physics::LayerMask mask = AllBut(kEnemyLayer) & AllBut(kPlayerLayer);
  auto clearance = [&](float yaw) {
    auto hit = physics::Physics::Raycast(scene(), chest, DirOf(yaw), kWhiskerLength, mask);
    return hit ? hit->distance : kWhiskerLength;
  };
  const float base = YawOf(toward);
  if (clearance(base) >= kWhiskerLength) {
    avoidSide_ = 0.0f;
    return toward;
  }
  // Keep to the side first chosen until the way is clear, or it would dither in front of a wall.
  if (avoidSide_ == 0.0f)
    avoidSide_ = clearance(base - kWhiskerAngle) > clearance(base + kWhiskerAngle) ? -1.0f : 1.0f;
  const float side = avoidSide_;
  // Turn further while the chosen side stays blocked, up to a right angle.
  for (float angle = kWhiskerAngle; angle <= 90.0f; angle += 27.5f)
    if (clearance(base + side * angle) >= kWhiskerLength) return DirOf(base + side * angle);
  return DirOf(base + side * 90.0f);
}

float RobotController::GroundHeight(const glm::vec3& position) const {
  const physics::LayerMask mask = AllBut(kEnemyLayer) & AllBut(kPlayerLayer);
  auto ground = physics::Physics::Raycast(scene(), position + glm::vec3(0, 2.0f, 0), {0, -1, 0}, 6.0f, mask);
  return ground ? ground->point.y : position.y;
}

void RobotController::TurnToward(float yawDegrees, float dt) {
  const float diff = WrapDegrees(yawDegrees - yaw_);
  const float step = turnSpeed * dt;
  yaw_ = std::abs(diff) <= step ? yawDegrees : yaw_ + (diff > 0 ? step : -step);
  transform().SetEulerAngles({0.0f, yaw_, 0.0f});
}

void RobotController::Shoot(FpsPlayer& player) {
  const glm::vec3 from = muzzle_ ? muzzle_->position() : transform().position() + glm::vec3(0, kChest, 0);
  glm::vec3 dir = aimPoint_ - from;
  if (glm::length(dir) < 1e-3f) return;
  dir = glm::normalize(dir);
  const glm::vec3 side = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0)) + glm::vec3(1e-6f));
  const glm::vec3 lift = glm::cross(side, dir);
  const float angle = glm::radians(spreadDegrees) * std::sqrt(engine::Random::value());
  const float around = engine::Random::Range(0.0f, 6.2831853f);
  dir = glm::normalize(dir + (side * std::cos(around) + lift * std::sin(around)) * std::tan(angle));
  auto hit = physics::Physics::Raycast(scene(), from, dir, engageDistance * 1.5f, AllBut(kEnemyLayer));
  if (!hit) return;
  if (Damageable* target = DamageableOf(*hit->collider))
    target->ApplyDamage({shotDamage, false, hit->point, dir});
}

}  // namespace kit
