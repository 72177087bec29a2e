#include "platform/nav/Crowd.h"

#include <DetourCrowd.h>

namespace nav {

Crowd::Crowd(std::shared_ptr<NavMesh> mesh, int maxAgents, float maxRadius)
    : mesh_(std::move(mesh)), crowd_(dtAllocCrowd()) {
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
  return crowd_->addAgent(&at.x, &params);
}

void Crowd::Remove(int agent) { crowd_->removeAgent(agent); }

void Crowd::SetTarget(int agent, const SurfacePoint& target) {
  crowd_->requestMoveTarget(agent, target.polygon, &target.position.x);
}

void Crowd::Stop(int agent) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(agent, still);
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

void Crowd::Update(float dt) { crowd_->update(dt, nullptr); }

}  // namespace nav
