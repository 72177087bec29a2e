#pragma once
// Walkers sharing one navigation mesh: each follows its path while keeping apart from the others
// (separation and velocity-obstacle avoidance). Agents are small integer ids; the order agents
// are added and updated in is the order they were added, so a run replays the same.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace nav {

struct AgentParams {
  /// Metres.
  float radius = 0.5f;
  float height = 2.0f;
  /// Metres per second, and per second squared.
  float maxSpeed = 3.0f;
  float maxAcceleration = 12.0f;
  /// How hard it pushes away from neighbours closer than their radii together.
  float separationWeight = 2.0f;
  /// Steers around other agents as it walks (off for agents that are moved by hand).
  bool avoidOthers = true;
};

class Crowd {
 public:
  /// Room for `maxAgents` at once, none wider than `maxRadius` metres.
  Crowd(std::shared_ptr<NavMesh> mesh, int maxAgents, float maxRadius);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  /// A new agent on the surface point nearest `at`; -1 when the crowd is full or `at` is off it.
  int Add(const glm::vec3& at, const AgentParams& params);
  void Remove(int agent);
  /// Walks to `target` along the surface (re-planning by itself as the corridor changes).
  void SetTarget(int agent, const SurfacePoint& target);
  /// Stands still where it is.
  void Stop(int agent);
  /// Puts the agent at `point` at once, for agents moved by something else (the player).
  void Teleport(int agent, const SurfacePoint& point);
  glm::vec3 Position(int agent) const;
  glm::vec3 Velocity(int agent) const;
  /// Moves every agent `dt` seconds on.
  void Update(float dt);

  const NavMesh& mesh() const { return *mesh_; }

 private:
  std::shared_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
};

}  // namespace nav
