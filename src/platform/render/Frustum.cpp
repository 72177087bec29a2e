/*
 * Turns a projection-view matrix into six inward planes and tests bounding boxes against them; the
 * first plane a box lies wholly behind rejects it.
 */
#include "platform/render/Frustum.h"

namespace render {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Gribb and Hartmann: each plane is the fourth row plus or minus another row.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f;
  f.planes[0] = row3 + row0;
  f.planes[1] = row3 - row0;
  f.planes[2] = row3 + row1;
  f.planes[3] = row3 - row1;
  f.planes[4] = row3 + row2;
  f.planes[5] = row3 - row2;
  for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.empty()) return false;
  const glm::vec3 c = box.center(), e = box.extents();
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    // Half the box's size along n: for n (0.6, 0.8, 0) and extents (1, 1, 1) it is 1.4, so a
    // centre 1.5 behind the plane is out.
    const float reach = glm::dot(glm::abs(n), e);
    if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace render
