#pragma once
// The six planes of what a camera sees, for skipping objects outside it.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace render {

struct Frustum {
  glm::vec4 planes[6];  // inward normals: a point p is inside when dot(n, p) + d >= 0 for all

  /// From a projection * view matrix (GL clip space).
  static Frustum FromMatrix(const glm::mat4& viewProjection);
  /// False only when the box is wholly outside one plane (a box near a corner may pass).
  bool Intersects(const Bounds& box) const;
};

}  // namespace render
