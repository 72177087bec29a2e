#pragma once
// A mesh's triangles sorted into six groups by the way they face (+x, -x, +y, -y, +z, -z), for
// meshes drawn many times with back faces culled (the robots). Seen from any one point, about
// half of a closed mesh faces away: the driver would work out those triangles' corners and
// then throw the triangles away. Drawing only the groups with a triangle that can face the eye
// gives the same pixels for less vertex work.
//
//   mesh->facing = std::make_shared<MeshFacing>(*mesh);        // once the arrays are final
//   const MeshRef& part = mesh->facing->Part(mesh->facing->FacingPoint(eyeInMeshSpace), mesh);
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Mesh.h"

namespace render {

class MeshFacing {
 public:
  static constexpr int kGroups = 6;
  static constexpr unsigned kAllGroups = (1u << kGroups) - 1;

  explicit MeshFacing(const Mesh& whole);

  /// The mesh arrays these groups were made from (Mesh::version).
  std::uint64_t sourceVersion() const { return sourceVersion_; }
  /// Bit k is set when group k has a triangle whose front side `eye` (in the mesh's space) may
  /// see; a triangle seen almost edge-on counts as seen.
  unsigned FacingPoint(const glm::vec3& eye) const;
  /// The same for an eye infinitely far off `towards` (in the mesh's space), as the sun is.
  unsigned FacingDirection(const glm::vec3& towards) const;
  /// The triangles of the groups in `mask`, in `whole`'s order, made on first use (`whole`
  /// itself for every group, an empty mesh for none). `whole` is the mesh these groups were
  /// made from.
  const MeshRef& Part(unsigned mask, const MeshRef& whole);

 private:
  struct Plane {
    glm::vec3 normal;  // unit length, out of the surface
    float offset;      // dot(normal, any point of the triangle)
  };
  std::uint64_t sourceVersion_;
  std::vector<std::uint8_t> groupOf_;  // per triangle
  std::array<std::vector<Plane>, kGroups> planes_;
  std::array<MeshRef, kAllGroups + 1> parts_;  // by mask; the whole mesh's own place stays empty
};

}  // namespace render
