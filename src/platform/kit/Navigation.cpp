#include "platform/kit/Navigation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/FpsPlayer.h"

namespace kit {
namespace {

// Ground beyond the area's edge that still goes into the build, so the edge itself is walkable.
constexpr float kBorder = 2.0f;

std::string Where(const glm::vec3& p) {
  auto f = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + f(p.x) + ", " + f(p.y) + ", " + f(p.z) + ")";
}

// Whether the collider is part of the ground or the cover: solid, static, not a robot or the player.
// Read from the fields, so that it holds while the scene is still being built.
bool IsScenery(const engine::Collider& c) {
  const int layer = c.gameObject().layer;
  return c.enabled() && c.gameObject().activeInHierarchy() && !c.isTrigger && !c.attachedRigidbody() &&
         layer != kEnemyLayer && layer != kPlayerLayer;
}

void AddTerrain(nav::Geometry& g, const physics::TerrainCollider& t, const glm::vec3& min,
                const glm::vec3& max) {
  if (t.samplesX < 2 || t.samplesZ < 2) return;
  const glm::vec3 origin = t.transform().position();
  const float stepX = t.size.x / static_cast<float>(t.samplesX - 1);
  const float stepZ = t.size.z / static_cast<float>(t.samplesZ - 1);
  // The heightfield's own samples that cover the box, one step more on each side.
  auto column = [&](float x, float step, int samples, float from) {
    return std::clamp(static_cast<int>(std::floor((x - from) / step)), 0, samples - 1);
  };
  const int c0 = column(min.x, stepX, t.samplesX, origin.x),
            c1 = std::min(column(max.x, stepX, t.samplesX, origin.x) + 1, t.samplesX - 1);
  const int r0 = column(min.z, stepZ, t.samplesZ, origin.z),
            r1 = std::min(column(max.z, stepZ, t.samplesZ, origin.z) + 1, t.samplesZ - 1);
  if (c1 <= c0 || r1 <= r0) return;
  const int first = static_cast<int>(g.vertices.size() / 3);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      g.AddVertex({origin.x + static_cast<float>(c) * stepX, origin.y + t.HeightAt(c, r) * t.size.y,
                   origin.z + static_cast<float>(r) * stepZ});
  const int columns = c1 - c0 + 1;
  for (int r = 0; r < r1 - r0; ++r)
    for (int c = 0; c < columns - 1; ++c) {
      const int a = first + r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      g.AddTriangle(a, d, b);
      g.AddTriangle(b, d, e);
    }
}

}  // namespace

nav::Geometry SceneryIn(const engine::Scene& scene, const glm::vec3& min, const glm::vec3& max) {
  const physics::Bounds reach = physics::Bounds::FromMinMax(min, max);
  nav::Geometry geometry;
  for (auto* terrain : scene.FindObjectsOfType<physics::TerrainCollider>())
    if (IsScenery(*terrain)) AddTerrain(geometry, *terrain, min, max);
  for (auto* wall : scene.FindObjectsOfType<physics::BoxCollider>())
    if (IsScenery(*wall) && wall->bounds().Intersects(reach))
      geometry.AddBox(wall->transform().localToWorldMatrix(), wall->center, wall->size);
  return geometry;
}

bool Navigation::AddArea(const physics::Bounds& box) {
  const glm::vec3 min = box.min() - glm::vec3(kBorder, 0.0f, kBorder);
  const glm::vec3 max = box.max() + glm::vec3(kBorder, 0.0f, kBorder);
  std::shared_ptr<nav::NavMesh> mesh = nav::NavMesh::Shared(SceneryIn(scene_, min, max), min, max);
  if (!mesh) {
    engine::Debug::LogError("no navigation for the area around " + Where(box.center));
    return false;
  }
  areas_.push_back({mesh, std::make_unique<nav::Crowd>(mesh, kMaxAgents, 1.0f), -1});
  return true;
}

std::optional<nav::SurfacePoint> Navigation::Nearest(int area, const glm::vec3& point,
                                                     const glm::vec3& reach) const {
  if (area < 0 || area >= static_cast<int>(areas_.size())) return std::nullopt;
  return areas_[area].mesh->Nearest(point, reach);
}

std::optional<glm::vec3> Navigation::Snap(const glm::vec3& point) const {
  std::optional<glm::vec3> best;
  for (int a = 0; a < static_cast<int>(areas_.size()); ++a)
    if (auto found = Nearest(a, point);
        found && (!best || glm::distance(found->position, point) < glm::distance(*best, point)))
      best = found->position;
  return best;
}

std::vector<glm::vec3> Navigation::Route(const glm::vec3& from, const glm::vec3& to) const {
  for (int a = 0; a < static_cast<int>(areas_.size()); ++a) {
    const auto start = Nearest(a, from);
    if (!start) continue;
    const auto end = Nearest(a, to, {20.0f, 10.0f, 20.0f});
    if (!end) return {};
    return areas_[a].mesh->FindPath(*start, *end).corners;
  }
  return {};
}

Navigation::Agent Navigation::Enrol(const glm::vec3& at, const nav::AgentParams& params,
                                    const std::string& who) {
  int bestArea = -1;
  float bestDistance = 0.0f;
  for (int a = 0; a < static_cast<int>(areas_.size()); ++a)
    if (auto found = Nearest(a, at); found) {
      const float d = glm::distance(found->position, at);
      if (bestArea < 0 || d < bestDistance) bestArea = a, bestDistance = d;
    }
  if (bestArea < 0) {
    engine::Debug::LogWarning(who + " at " + Where(at) + " is off the navigation mesh and walks without it");
    return {};
  }
  // Robots drawn at one spawn point would stand exactly on one another, where the crowd cannot tell
  // which way to part them: each starts a hair's breadth off, a different way for each.
  const int nth = enrolled_++;
  const float turn = 2.3999632f * static_cast<float>(nth);  // the golden angle, in radians
  const glm::vec3 onMesh =
      Nearest(bestArea, at)->position + glm::vec3(std::cos(turn), 0.0f, std::sin(turn)) * 0.05f;
  const int id = areas_[bestArea].crowd->Add(onMesh, params);
  if (id < 0) {
    engine::Debug::LogWarning("the crowd is full; " + who + " walks without the navigation mesh");
    return {};
  }
  return {bestArea, id};
}

void Navigation::Leave(Agent& agent) {
  if (agent && agent.area < static_cast<int>(areas_.size())) areas_[agent.area].crowd->Remove(agent.id);
  agent = {};
}

// The player stands in the crowd of the area under their feet as an agent moved by hand, so the
// robots steer around them as around each other.
void Navigation::FollowPlayer() {
  if (!player_) player_ = scene_.FindObjectOfType<FpsPlayer>();
  FpsPlayer* player = player_.get();
  const bool present = player && player->isActiveAndEnabled() && !player->dead();
  const glm::vec3 at = present ? player->transform().position() : glm::vec3(0.0f);
  for (int a = 0; a < static_cast<int>(areas_.size()); ++a) {
    Area& area = areas_[a];
    const auto point = present ? Nearest(a, at, {1.0f, 2.5f, 1.0f}) : std::nullopt;
    if (!point) {
      if (area.player >= 0) area.crowd->Remove(area.player);
      area.player = -1;
      continue;
    }
    if (area.player < 0) {
      nav::AgentParams body;
      body.radius = 0.5f;
      body.maxSpeed = 0.0f;
      body.separationWeight = 0.0f;
      body.avoidOthers = false;
      area.player = area.crowd->Add(point->position, body);
    }
    if (area.player >= 0) area.crowd->Teleport(area.player, *point);
  }
}

void Navigation::EndOfFrame() {
  const float dt = engine::Time::deltaTime();
  if (areas_.empty() || dt <= 0.0f) return;
  FollowPlayer();
  for (Area& area : areas_) area.crowd->Update(dt);
}

}  // namespace kit
