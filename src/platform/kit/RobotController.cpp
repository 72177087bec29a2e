#include "platform/kit/RobotController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/Clips.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/render/Tracer.h"

namespace kit {
namespace {

constexpr float kChest = 1.2f;  // metres above the feet where sight lines and shots start
constexpr double kThinkInterval = 0.25;
// The player moving this far (metres) from where they stood at the last plan makes a new plan.
constexpr float kReplanMove = 2.0f;
// How far from the player's feet the surface may be for the player to count as on it, metres.
constexpr glm::vec3 kPlayerReach{2.0f, 4.0f, 2.0f};
// Where a robot with no path looks for a spot in sight: rings around the player (fractions of
// the firing distance) and points per ring.
constexpr float kSpotRings[] = {0.5f, 0.75f, 1.0f};
constexpr int kSpotsPerRing = 16;

float YawOf(const glm::vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }
float WrapDegrees(float d) { return std::remainder(d, 360.0f); }
const physics::LayerMask kSceneryOnly = AllBut(kEnemyLayer) & AllBut(kPlayerLayer);

}  // namespace

void RobotController::Awake() {
  enemy_ = GetComponent<Enemy>();
  muzzle_ = transform().Find("Muzzle");
  voice_ = GetComponent<audio::AudioSource>();
  if (voice_) {
    footstep_ = audio::Clips::Get("footstep");
    shot_ = audio::Clips::Get("shot_rifle");
  }
}

void RobotController::Step(const glm::vec3& from, const glm::vec3& to) {
  walked_ += glm::length(glm::vec2(to.x - from.x, to.z - from.z));
  if (walked_ < stride) return;
  walked_ = 0.0f;
  if (voice_ && voice_->isActiveAndEnabled()) voice_->PlayOneShot(footstep_, 0.5f);
}

void RobotController::Start() {
  yaw_ = idleYaw_ = transform().eulerAngles().y;
  // Spread the robots' thinking over time so they do not all think in the same frame.
  nextThink_ = engine::Time::time() + engine::Random::Range(0.0f, idleLookInterval);
}

void RobotController::OnDisable() {
  if (Navigation* navigation = scene().FindSystem<Navigation>()) navigation->Leave(agent_);
  agent_ = {};
  enrolled_ = false;
}

void RobotController::Enrol() {
  enrolled_ = true;
  navigation_ = NavigationOf(scene());
  Navigation* navigation = navigation_;
  if (!navigation) return;
  nav::AgentParams body;
  body.radius = radius;
  body.maxSpeed = speed;
  agent_ = navigation->Enrol(transform().position(), body, gameObject().name());
  if (agent_) transform().SetPosition(placed_ = navigation->crowd(agent_).Position(agent_.id));
}

// Something else moved the robot since the crowd last placed it (a script, a set-piece): the
// crowd takes it from where it now stands, or it walks on without the mesh when it was carried off.
void RobotController::FollowMove(Navigation& navigation) {
  const glm::vec3 at = transform().position();
  if (glm::distance(at, placed_) < 0.01f) return;
  if (const auto point = navigation.Nearest(agent_.area, at)) {
    navigation.crowd(agent_).Teleport(agent_.id, *point);
    plannedFor_ = glm::vec3(std::numeric_limits<float>::max());  // plan again from here
    nextThink_ = 0.0;
    return;
  }
  engine::Debug::LogWarning(gameObject().name() + " was moved off the navigation mesh and walks without it");
  navigation.Leave(agent_);
  agent_ = {};
}

void RobotController::Update() {
  if (!enemy_ || enemy_->dead()) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  if (!enrolled_) Enrol();
  Navigation* navigation = agent_ ? navigation_ : nullptr;
  if (navigation) FollowMove(*navigation);
  if (!agent_) navigation = nullptr;
  if (navigation) {
    const glm::vec3 was = transform().position(), now = navigation->crowd(agent_).Position(agent_.id);
    Step(was, now);
    // A robot at rest is not moved, so nothing that follows its transform has work to do.
    if (now != was) transform().SetPosition(now);
    placed_ = now;
  }
  if (!enemy_->huntPlayer) {
    if (hunting_ && navigation) navigation->crowd(agent_).Stop(agent_.id);
    hunting_ = false;
    Idle(dt);
    return;
  }
  if (!hunting_) {
    hunting_ = true;
    standing_ = lost_ = clockRunning_ = false;
    nextThink_ = 0.0;  // look for a way at once
    plannedFor_ = glm::vec3(std::numeric_limits<float>::max());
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
  const glm::vec3 position = transform().position();
  const glm::vec3 target = player.transform().position();
  glm::vec3 toward = target - position;
  toward.y = 0.0f;
  const float distance = glm::length(toward);
  if (distance > 1e-3f) toward /= distance;
  const double now = engine::Time::time();

  if (agent_) {
    if (now >= nextThink_) {
      nextThink_ = now + kThinkInterval;
      if (distance <= firingDistance && InSight(position, target)) {
        if (!standing_) {
          navigation_->crowd(agent_).Stop(agent_.id);
          navigation_->crowd(agent_).SetAvoidance(agent_.id, true);
        }
        standing_ = true;
        clockRunning_ = false;
      } else {
        if (standing_ || glm::distance(target, plannedFor_) > kReplanMove) {
          // The way the robot has come nearer its goal so far counts toward the new goal: a
          // player who keeps stepping about must not keep a penned robot from noticing it is stuck.
          const float made = progressDistance_ - glm::distance(position, goal_);
          Plan(target, false);
          progressDistance_ = glm::distance(position, goal_) + made;
        }
        if (!clockRunning_) {
          StartProgressClock();
        } else if (now >= progressCheck_) {
          // A robot that stays put is most often hemmed in by others that stand still (a pack
          // at a spawn point, a prop at its back): it stops steering round them and shoulders
          // them aside until it gets going again.
          const bool stuck = glm::distance(position, goal_) > progressDistance_ - stuckDistance;
          navigation_->crowd(agent_).SetAvoidance(agent_.id, !stuck);
          if (stuck) {
            ++replans_;
            Plan(target, true);
          }
          StartProgressClock();
        }
      }
    }
  } else if (distance > firingDistance) {
    const glm::vec3 next = WalkStraight(position, toward, dt);
    Step(position, next);
    transform().SetPosition(next);
  }
  glm::vec3 heading = toward;
  if (agent_ && distance > engageDistance) {
    const glm::vec3 v = navigation_->crowd(agent_).Velocity(agent_.id);
    if (glm::length(glm::vec2(v.x, v.z)) > 0.1f) heading = v;
  }
  TurnToward(YawOf(heading), dt);

  // The aim drifts toward the player's chest, so it trails a player on the move.
  const glm::vec3 chest = target + glm::vec3(0, kChest, 0);
  if (!aimKnown_) aimPoint_ = chest, aimKnown_ = true;
  aimPoint_ += (chest - aimPoint_) * std::min(1.0f, dt / std::max(0.05f, aimLag));
  if (distance <= engageDistance && now >= nextShot_) {
    nextShot_ = now + fireInterval * engine::Random::Range(0.8f, 1.2f);
    Shoot(player);
  }
}

// Heads for the player along the mesh; with no path there (or when `stuck`), for the nearest
// reachable spot from which the player is in sight, or failing that as near the player as the
// surface goes.
void RobotController::Plan(const glm::vec3& target, bool stuck) {
  Navigation& navigation = *navigation_;
  nav::Crowd& crowd = navigation.crowd(agent_);
  const nav::NavMesh& mesh = navigation.mesh(agent_);
  plannedFor_ = target;
  standing_ = false;
  const auto from = navigation.Nearest(agent_.area, transform().position(), {0.5f, 2.0f, 0.5f});
  const auto playerPoint = navigation.Nearest(agent_.area, target, kPlayerReach);
  const bool reachable = from && playerPoint && mesh.Connected(*from, *playerPoint);
  std::optional<nav::SurfacePoint> goal = reachable && !stuck ? playerPoint : std::nullopt;
  if (!goal) {
    if (!reachable && !lost_) ++replans_;
    lost_ = !reachable;
    if (from) goal = SpotInSight(*from, target);
    if (!goal) goal = playerPoint;
  } else {
    lost_ = false;
  }
  if (goal) {
    crowd.SetTarget(agent_.id, *goal);
    goal_ = goal->position;
  } else {
    crowd.Stop(agent_.id);
    goal_ = transform().position();
  }
}

void RobotController::StartProgressClock() {
  progressDistance_ = glm::distance(transform().position(), goal_);
  progressCheck_ = engine::Time::time() + stuckSeconds;
  clockRunning_ = true;
}

std::optional<nav::SurfacePoint> RobotController::SpotInSight(const nav::SurfacePoint& from,
                                                              const glm::vec3& target) const {
  Navigation& navigation = *navigation_;
  const nav::NavMesh& mesh = navigation.mesh(agent_);
  std::vector<glm::vec3> spots;
  for (float ring : kSpotRings)
    for (int k = 0; k < kSpotsPerRing; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kSpotsPerRing;
      spots.push_back(target + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * (ring * firingDistance));
    }
  const glm::vec3 here = from.position;
  std::stable_sort(spots.begin(), spots.end(), [&](const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, here) < glm::distance(b, here);
  });
  for (const glm::vec3& spot : spots) {
    const auto point = navigation.Nearest(agent_.area, spot, {1.5f, 4.0f, 1.5f});
    if (!point || glm::distance(point->position, target) > firingDistance) continue;
    if (InSight(point->position, target) && mesh.Connected(from, *point)) return point;
  }
  return std::nullopt;
}

bool RobotController::InSight(const glm::vec3& feet, const glm::vec3& target) const {
  const glm::vec3 eye = feet + glm::vec3(0, kChest, 0);
  const glm::vec3 line = target + glm::vec3(0, kChest, 0) - eye;
  const float length = glm::length(line);
  if (length < 1e-3f) return true;
  return !physics::Physics::Raycast(scene(), eye, line / length, length, kSceneryOnly);
}

glm::vec3 RobotController::WalkStraight(const glm::vec3& position, const glm::vec3& toward, float dt) const {
  glm::vec3 next = position + toward * speed * dt;
  next.y = GroundHeight(next);
  return next;
}

float RobotController::GroundHeight(const glm::vec3& position) const {
  auto ground =
      physics::Physics::Raycast(scene(), position + glm::vec3(0, 2.0f, 0), {0, -1, 0}, 6.0f, kSceneryOnly);
  return ground ? ground->point.y : position.y;
}

void RobotController::TurnToward(float yawDegrees, float dt) {
  const float diff = WrapDegrees(yawDegrees - yaw_);
  const float step = turnSpeed * dt;
  const float was = yaw_;
  yaw_ = std::abs(diff) <= step ? yawDegrees : yaw_ + (diff > 0 ? step : -step);
  if (yaw_ != was) transform().SetEulerAngles({0.0f, yaw_, 0.0f});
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
  if (voice_ && voice_->isActiveAndEnabled()) voice_->PlayOneShot(shot_, 0.8f);
  const float range = engageDistance * 1.5f;
  auto hit = physics::Physics::Raycast(scene(), from, dir, range, AllBut(kEnemyLayer));
  render::Tracer::Spawn(scene(), from, hit ? hit->point : from + dir * range);
  if (!hit) return;
  if (Damageable* target = DamageableOf(*hit->collider))
    target->ApplyDamage({shotDamage, false, hit->point, dir, &gameObject()});
}

}  // namespace kit
