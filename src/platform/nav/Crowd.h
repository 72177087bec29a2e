#pragma once
// Walkers sharing one navigation mesh: each follows its path while keeping apart from the others
// (separation and velocity-obstacle avoidance). Agents are small integer ids; the order agents
// are added and updated in is the order they were added, so a run replays the same. Agents that
// a step would leave where they are (stopped, with no one pressing on them) sit it out, so a crowd
// of idle robots costs little.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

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
  /// Whether it steers around other agents; one that does not shoulders them aside instead.
  void SetAvoidance(int agent, bool on);
  /// Puts the agent at `point` at once, for agents moved by something else (the player).
  void Teleport(int agent, const SurfacePoint& point);
  glm::vec3 Position(int agent) const;
  glm::vec3 Velocity(int agent) const;
  /// Moves every agent `dt` seconds on.
  void Update(float dt);

  const NavMesh& mesh() const { return *mesh_; }

 private:
  static constexpr int kMaxId = 0xffff;
  // What the last steps did to an agent, for telling whether the next would move it.
  struct Settled {
    glm::vec3 at{0.0f};    // where its last step left it
    bool unmoved = false;  // its last step left it where it stood
    bool quiet = false;    // this frame: unmoved, not moved since, stopped
  };
  struct Square {
    std::int32_t x, z;
  };
  Square SquareOf(const float* position) const;
  // The square's place in stirred_'s order: by row, then by column within the row.
  static std::uint32_t Key(std::int32_t x, std::int32_t z);
  // Whether an agent that is not quiet stands within touching distance of `id`.
  bool NearStirred(int id) const;
  void FindResting();

  std::shared_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  float touchCell_;                                     // metres, the side of the squares agents are filed by
  std::vector<Settled> settled_;                        // by agent id
  std::vector<bool> resting_;                           // by agent id, this frame
  std::vector<std::pair<std::uint32_t, int>> stirred_;  // (square, id) of agents not quiet, sorted
  std::vector<int> held_;                               // agents resting through this step
  bool wake_ = false;                                   // an agent left: nobody rests next step
};

}  // namespace nav
