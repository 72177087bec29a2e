#pragma once
// A walkable surface for ground units, built from a triangle soup with Recast and searched with
// Detour. The library's own types stay behind this header: callers see points, paths and ids.
// Building is deterministic; Shared hands back the mesh already built from the same geometry and
// settings (levels restart often; the map does not change).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace nav {

/// Triangles that ground units may stand on or must go around, in world metres.
struct Geometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from above
  /// Solid volumes: upright prisms over a convex footprint. Their insides are never walkable,
  /// even where the ground runs through them (a triangle soup has no inside of its own).
  struct Solid {
    std::vector<float> footprint;  // x, y, z per corner (y unused), in order around the edge
    float bottom = 0.0f, top = 0.0f;
  };
  std::vector<Solid> solids;

  /// A grid of (columns + 1) x (rows + 1) heights from `origin` (x, z) in steps of `step` metres;
  /// `height(x, z)` gives the world height at a world point.
  template <class HeightFn>
  void AddHeightfield(float originX, float originZ, int columns, int rows, float step, HeightFn height) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        const float x = originX + static_cast<float>(c) * step, z = originZ + static_cast<float>(r) * step;
        AddVertex({x, height(x, z), z});
      }
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const int a = first + r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
        AddTriangle(a, d, b);
        AddTriangle(b, d, e);
      }
  }
  /// A solid box of `size` (full edges) centred on `center` in the local space of `toWorld`.
  void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
  void AddVertex(const glm::vec3& v) { vertices.insert(vertices.end(), {v.x, v.y, v.z}); }
  void AddTriangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
};

/// The walker the surface is made for, and the grain of the build.
struct BuildSettings {
  /// Horizontal and vertical voxel size, metres.
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  /// The walker: height and radius (metres), the step it can climb (metres), the steepest slope
  /// it walks up (degrees).
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentClimb = 0.5f;
  float maxSlopeDegrees = 40.0f;
};

/// A point on the surface: its polygon (0 for none) and where.
struct SurfacePoint {
  unsigned int polygon = 0;  // the library's polygon reference
  glm::vec3 position{0.0f};
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// The surface of `geometry` between `min` and `max`; nullptr (with a log line) when nothing in
  /// the box is walkable or the build fails.
  static std::shared_ptr<NavMesh> Build(const Geometry& geometry, const glm::vec3& min, const glm::vec3& max,
                                        const BuildSettings& settings = {});
  /// The same, built once for the same input and then shared (the last few are kept).
  static std::shared_ptr<NavMesh> Shared(const Geometry& geometry, const glm::vec3& min, const glm::vec3& max,
                                         const BuildSettings& settings = {});
  /// Forgets the shared meshes, so the next Shared builds afresh (a first load, measured again).
  static void ForgetShared();
  /// Where Shared keeps what it builds between runs, one file per geometry, and looks first
  /// (empty, the default: nowhere). A stored mesh is used only when it was written for the same
  /// geometry and settings and every field of it checks out; otherwise it is built and stored anew.
  static void StoreIn(std::string directory);

  /// The nearest point of the surface within `reach` (half extents of a box around `point`).
  std::optional<SurfacePoint> Nearest(const glm::vec3& point, const glm::vec3& reach) const;
  /// The polygons from `from` toward `to`. When `to` cannot be reached the path ends where the
  /// surface comes nearest to it, and `complete` is false.
  struct Path {
    std::vector<glm::vec3> corners;  // from the start to the end, straightened
    bool complete = false;
  };
  Path FindPath(const SurfacePoint& from, const SurfacePoint& to) const;
  /// Whether both points lie on one connected piece of the surface.
  bool Connected(const SurfacePoint& from, const SurfacePoint& to) const;

  const glm::vec3& min() const { return min_; }
  const glm::vec3& max() const { return max_; }
  const BuildSettings& settings() const { return settings_; }
  /// Library handles for the crowd.
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }

 private:
  NavMesh() = default;
  /// The mesh of one Detour tile (copied); nullptr (with a log line) when Detour refuses it.
  static std::shared_ptr<NavMesh> FromTile(std::string_view tile, const glm::vec3& min, const glm::vec3& max,
                                           const BuildSettings& s);
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  glm::vec3 min_{0.0f}, max_{0.0f};
  BuildSettings settings_;
};

}  // namespace nav
