#pragma once
// The outdoor map of the gameplay scene as plain data: the ground's height, the jungle and sand
// play areas with their spawn points, and where props, cover, medikits and explosives stand.
// The same layout feeds the physics (colliders), the renderer (meshes) and the bot (waypoints).
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace scenes {

struct Clearing;

enum class PropKind { Tree, PalmTree, Rock, Crate, Wall, Barrel, Truck, GreenTruck, Tent, Tower };

struct Prop {
  PropKind kind;
  glm::vec3 position;  // on the ground
  float yawDegrees = 0.0f;
  float scale = 1.0f;
  /// Extents of its collision box in metres (x, y, z), before scaling.
  glm::vec3 size{1.0f};
};

struct PlayArea {
  std::string name;    // "Jungle", "Sand"
  glm::vec3 center;    // on the ground
  glm::vec2 halfSize;  // of the playable rectangle, metres
  std::vector<glm::vec3> playerSpawns;
  /// Robots appear here; the ones outside the playable rectangle are never used.
  std::vector<glm::vec3> enemySpawns;
  std::vector<glm::vec3> medikits;
  bool Contains(const glm::vec3& p) const {
    return std::abs(p.x - center.x) <= halfSize.x && std::abs(p.z - center.z) <= halfSize.y;
  }
};

class GameplayMap {
 public:
  /// Half the side of the square terrain, metres.
  static constexpr float kHalfExtent = 160.0f;
  /// Terrain samples per side.
  static constexpr int kResolution = 129;

  static const GameplayMap& Get();

  /// Ground height at a world position (metres; flat 0 in the middle of each play area).
  float HeightAt(float x, float z) const;
  glm::vec3 OnGround(float x, float z) const { return {x, HeightAt(x, z), z}; }

  const PlayArea& jungle() const { return areas_[0]; }
  const PlayArea& sand() const { return areas_[1]; }
  const std::vector<Prop>& props() const { return props_; }

 private:
  GameplayMap();
  void LayOutArea(PlayArea& area, bool jungle, unsigned seed);
  /// Takes away every prop that stands in one of the clearings.
  void KeepClear(const std::vector<Clearing>& clearings);
  PlayArea areas_[2];
  std::vector<Prop> props_;
};

}  // namespace scenes
