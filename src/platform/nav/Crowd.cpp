#include "platform/nav/Crowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nav {
namespace {

// Metres beyond their radii together within which two agents count as touching.
constexpr float kTouchMargin = 0.1f;

bool IsZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

// An agent with nowhere to go that has come to a stop: it moves only when pressed.
bool Stopped(const dtCrowdAgent& a) {
  if (a.state != DT_CROWDAGENT_STATE_WALKING) return false;
  const bool noGoal = a.targetState == DT_CROWDAGENT_TARGET_NONE ||
                      (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY && IsZero(a.targetPos));
  return noGoal && IsZero(a.vel) && IsZero(a.nvel);
}

}  // namespace

Crowd::Crowd(std::shared_ptr<NavMesh> mesh, int maxAgents, float maxRadius)
    : mesh_(std::move(mesh)), crowd_(dtAllocCrowd()), touchCell_(2.0f * maxRadius + kTouchMargin) {
  crowd_->init(maxAgents, maxRadius, mesh_->detourMesh());
  // Avoidance of medium quality: enough to pass each other in the open at a low cost per agent.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

Crowd::~Crowd() { dtFreeCrowd(crowd_); }

int Crowd::Add(const glm::vec3& at, const AgentParams& p) {
  dtCrowdAgentParams params{};
  params.radius = p.radius;
  params.height = p.height;
  params.maxAcceleration = p.maxAcceleration;
  params.maxSpeed = p.maxSpeed;
  params.collisionQueryRange = p.radius * 8.0f;
  params.pathOptimizationRange = p.radius * 30.0f;
  params.separationWeight = p.separationWeight;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidOthers) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS;
  params.obstacleAvoidanceType = 0;
  const int id = crowd_->addAgent(&at.x, &params);
  if (id >= 0 && id < static_cast<int>(settled_.size())) settled_[id] = {};
  return id;
}

void Crowd::Remove(int agent) {
  crowd_->removeAgent(agent);
  wake_ = true;  // those it pressed on may move now
}

void Crowd::SetTarget(int agent, const SurfacePoint& target) {
  crowd_->requestMoveTarget(agent, target.polygon, &target.position.x);
}

void Crowd::Stop(int agent) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(agent, still);
}

void Crowd::SetAvoidance(int agent, bool on) {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  if (!a || !a->active) return;
  dtCrowdAgentParams params = a->params;
  constexpr unsigned char kAvoid = DT_CROWD_OBSTACLE_AVOIDANCE;
  params.updateFlags =
      static_cast<unsigned char>(on ? params.updateFlags | kAvoid : params.updateFlags & ~kAvoid);
  if (params.updateFlags != a->params.updateFlags) crowd_->updateAgentParameters(agent, &params);
}

void Crowd::Teleport(int agent, const SurfacePoint& point) {
  dtCrowdAgent* a = crowd_->getEditableAgent(agent);
  if (!a || !a->active) return;
  a->corridor.reset(point.polygon, &point.position.x);
  a->boundary.reset();
  a->npos[0] = point.position.x;
  a->npos[1] = point.position.y;
  a->npos[2] = point.position.z;
  a->vel[0] = a->vel[1] = a->vel[2] = 0.0f;
  a->dvel[0] = a->dvel[1] = a->dvel[2] = 0.0f;
  a->nvel[0] = a->nvel[1] = a->nvel[2] = 0.0f;
  a->state = DT_CROWDAGENT_STATE_WALKING;
  a->topologyOptTime = 0.0f;
}

glm::vec3 Crowd::Position(int agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  return a ? glm::vec3(a->npos[0], a->npos[1], a->npos[2]) : glm::vec3(0.0f);
}

glm::vec3 Crowd::Velocity(int agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  return a ? glm::vec3(a->vel[0], a->vel[1], a->vel[2]) : glm::vec3(0.0f);
}

// Agents are filed by the square of side touchCell_ they stand in, so whether one touches another
// is a look at the nine squares around it.
Crowd::Square Crowd::SquareOf(const float* position) const {
  return {static_cast<std::int32_t>(std::floor(position[0] / touchCell_)),
          static_cast<std::int32_t>(std::floor(position[2] / touchCell_))};
}

// Counted from 32768 squares west and south of the origin, so the columns of a row, either side of
// zero, keep their order within the row.
std::uint32_t Crowd::Key(std::int32_t x, std::int32_t z) {
  const auto from = [](std::int32_t v) { return static_cast<std::uint32_t>(v + 0x8000) & 0xffffu; };
  return from(z) << 16 | from(x);
}

bool Crowd::NearStirred(int id) const {
  const dtCrowdAgent& a = *crowd_->getAgent(id);
  const Square square = SquareOf(a.npos);
  for (int dz = -1; dz <= 1; ++dz) {
    const auto first =
        std::lower_bound(stirred_.begin(), stirred_.end(), std::pair(Key(square.x - 1, square.z + dz), 0));
    const auto last =
        std::upper_bound(first, stirred_.end(), std::pair(Key(square.x + 1, square.z + dz), kMaxId));
    for (auto it = first; it != last; ++it) {
      const dtCrowdAgent& b = *crowd_->getAgent(it->second);
      const float dx = a.npos[0] - b.npos[0], dz2 = a.npos[2] - b.npos[2];
      const float reach = a.params.radius + b.params.radius + kTouchMargin;
      if (dx * dx + dz2 * dz2 < reach * reach) return true;
    }
  }
  return false;
}

// An agent rests when a step would leave it where it is: it has nowhere to go and has stopped,
// its last step did not move it, nothing has moved it since, and no agent that is on the move
// stands within touching distance. Everyone else steps.
void Crowd::FindResting() {
  const int count = crowd_->getAgentCount();
  settled_.resize(static_cast<std::size_t>(count));
  resting_.assign(static_cast<std::size_t>(count), false);
  if (wake_) {
    wake_ = false;
    return;
  }
  stirred_.clear();
  for (int id = 0; id < count; ++id) {
    const dtCrowdAgent* a = crowd_->getAgent(id);
    if (!a->active) continue;
    Settled& s = settled_[id];
    s.quiet = s.unmoved && std::equal(a->npos, a->npos + 3, &s.at.x) && Stopped(*a);
    if (!s.quiet) {
      const Square square = SquareOf(a->npos);
      stirred_.emplace_back(Key(square.x, square.z), id);
    }
  }
  std::sort(stirred_.begin(), stirred_.end());
  for (int id = 0; id < count; ++id)
    resting_[id] =
        crowd_->getAgent(id)->active && settled_[id].quiet && (stirred_.empty() || !NearStirred(id));
}

void Crowd::Update(float dt) {
  FindResting();
  // The crowd steps only walking agents, yet keeps every active one in its neighbour grid: one
  // held out of the walking state for a step is an obstacle that does not move.
  held_.clear();
  for (int id = 0; id < crowd_->getAgentCount(); ++id) {
    dtCrowdAgent* a = crowd_->getEditableAgent(id);
    if (!a->active || a->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (resting_[id]) {
      a->state = DT_CROWDAGENT_STATE_INVALID;
      held_.push_back(id);
    } else {
      settled_[id].at = glm::vec3(a->npos[0], a->npos[1], a->npos[2]);
    }
  }
  crowd_->update(dt, nullptr);
  for (int id : held_) crowd_->getEditableAgent(id)->state = DT_CROWDAGENT_STATE_WALKING;
  for (int id = 0; id < crowd_->getAgentCount(); ++id) {
    const dtCrowdAgent* a = crowd_->getAgent(id);
    if (!a->active || resting_[id]) continue;
    Settled& s = settled_[id];
    s.unmoved = std::equal(a->npos, a->npos + 3, &s.at.x);
    s.at = glm::vec3(a->npos[0], a->npos[1], a->npos[2]);
  }
}

}  // namespace nav
