#pragma once
// Geometry as the game makes it: vertex arrays and triangles on the CPU. The renderer uploads a
// mesh on first use and again whenever `version` changes; headless runs never upload anything.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace render {

class MeshFacing;

/// An axis-aligned box; empty until something is added to it.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  bool empty() const { return min.x > max.x; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  /// The box that holds this one after `m` (a rotation, scale and move) is applied to it.
  Bounds Transformed(const glm::mat4& m) const;
};

/// A solid box placed in a mesh: `toBox` takes the mesh's space to the box's, where the box spans
/// -halfSize..halfSize.
struct SolidBox {
  glm::mat4 toBox{1.0f};
  glm::vec3 halfSize{0.0f};

  /// True when `p` lies inside the box by more than `margin` metres on every side.
  bool Buries(const glm::vec3& p, float margin) const;
};

struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position, unit length
  std::vector<glm::vec2> uvs;      // one per position
  std::vector<glm::vec4> colors;   // one per position; multiplies the material (white when empty)
  /// Triangles wound so that (b - a) x (c - a) points out of the surface.
  std::vector<std::uint32_t> indices;
  Bounds bounds;
  /// Bump after changing the arrays so the renderer uploads them again.
  std::uint64_t version = 0;
  /// A coarser stand-in (which may have its own), drawn instead beyond `lodDistance` metres from
  /// the camera as seen through the default field of view (where the details it leaves out are a
  /// pixel or less); none when empty.
  std::shared_ptr<Mesh> lod;
  float lodDistance = 0.0f;
  /// Drawn instead of this mesh into the shadow map, where only positions count (see
  /// PositionsOnly); none when empty.
  std::shared_ptr<Mesh> shadowCaster;
  /// Its triangles grouped by the way they face, for drawing only what can face the eye (see
  /// MeshFacing.h); none when empty, or when made before the arrays last changed.
  std::shared_ptr<MeshFacing> facing;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void RecalculateBounds();
  /// Smooth normals from the triangles (shared vertices average their faces).
  void RecalculateNormals();
  /// Appends `other` moved by `m`, painted `color` (keeps other's own colours when it has them).
  void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f),
              const glm::vec4& color = glm::vec4(1.0f));
  /// Drops the triangles buried inside any of `solids` (the solid's own faces hide them from every
  /// view outside it) and the vertices no triangle uses any more.
  void DropBuried(const std::vector<SolidBox>& solids);
  /// The same triangles with positions alone, corners at the same point sharing one vertex: what a
  /// depth-only pass needs, at a third of a box's vertices.
  Mesh PositionsOnly() const;
  /// Gives the mesh PositionsOnly() as its shadow caster, for a mesh whose arrays stay as they are.
  void CastFromPositions();
};

using MeshRef = std::shared_ptr<Mesh>;

/// What `mesh` draws into the shadow map: its position-only twin when it has one, else itself.
inline const MeshRef& ShadowCasterOf(const MeshRef& mesh) {
  return mesh->shadowCaster ? mesh->shadowCaster : mesh;
}

}  // namespace render
