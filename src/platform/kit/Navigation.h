#pragma once
// The ground the robots walk on: one navigation mesh and one crowd per play area, built from the
// scene's terrain and static boxes, with the player standing in each crowd so that robots walk
// around it too. Robots enrol when they start and leave when they are switched off; the crowds
// move everyone once a frame, after every Update.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/nav/Crowd.h"
#include "platform/physics/Collider.h"

namespace kit {

class FpsPlayer;

/// Reach it with scene.System<kit::Navigation>(); scenes without areas have no navigation.
class Navigation : public engine::SceneSystem {
 public:
  explicit Navigation(engine::Scene& scene) : scene_(scene) {}

  /// Robots (and spawn points) this far from the surface, in metres across and up or down, are
  /// moved onto it; further off they are refused.
  static constexpr glm::vec3 kSnapReach{3.0f, 4.0f, 3.0f};
  /// Agents a crowd holds at once: every robot of the largest level and the player, with room for
  /// a thousand robots in one area.
  static constexpr int kMaxAgents = 1024;

  /// Builds the surface of the colliders inside `box` (terrain and static, solid boxes, as they
  /// stand now). False, with a log line, when nothing there is walkable.
  bool AddArea(const physics::Bounds& box);

  struct Agent {
    int area = -1;
    int id = -1;
    explicit operator bool() const { return id >= 0; }
  };
  /// A new agent on the surface nearest `at`, or none (with a log line naming `who`) when `at`
  /// lies further than kSnapReach from every area.
  Agent Enrol(const glm::vec3& at, const nav::AgentParams& params, const std::string& who);
  void Leave(Agent& agent);

  /// The surface point of `area` nearest `point` within `reach`.
  std::optional<nav::SurfacePoint> Nearest(int area, const glm::vec3& point,
                                           const glm::vec3& reach = kSnapReach) const;
  /// The surface point of any area nearest `point` within kSnapReach.
  std::optional<glm::vec3> Snap(const glm::vec3& point) const;
  /// The way from `from` toward `to` over the area under `from` (as near to `to` as the surface
  /// goes), its corners in order; empty when `from` is off every area.
  std::vector<glm::vec3> Route(const glm::vec3& from, const glm::vec3& to) const;
  nav::Crowd& crowd(const Agent& agent) { return *areas_[agent.area].crowd; }
  const nav::NavMesh& mesh(const Agent& agent) const { return *areas_[agent.area].mesh; }
  bool empty() const { return areas_.empty(); }

 protected:
  void EndOfFrame() override;

 private:
  struct Area {
    std::shared_ptr<nav::NavMesh> mesh;
    std::unique_ptr<nav::Crowd> crowd;
    int player = -1;  // the player's agent while the player stands on this area
  };
  void FollowPlayer();

  engine::Scene& scene_;
  std::vector<Area> areas_;
  engine::Ref<FpsPlayer> player_;
  int enrolled_ = 0;  // agents enrolled so far
};

/// What of `scene` the robots walk on or around between `min` and `max`: terrain and static, solid
/// boxes, as they stand now.
nav::Geometry SceneryIn(const engine::Scene& scene, const glm::vec3& min, const glm::vec3& max);

/// The navigation of `scene` when it has any area, else nullptr.
inline Navigation* NavigationOf(engine::Scene& scene) {
  Navigation* navigation = scene.FindSystem<Navigation>();
  return navigation && !navigation->empty() ? navigation : nullptr;
}

}  // namespace kit
