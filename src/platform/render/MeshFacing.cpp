#include "platform/render/MeshFacing.h"

#include <algorithm>
#include <memory>

namespace render {
namespace {

// The group of a face turned `normal`-wards: the axis it is closest to, + before -.
std::uint8_t GroupOf(const glm::vec3& normal) {
  const glm::vec3 a = glm::abs(normal);
  const int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
  return static_cast<std::uint8_t>(axis * 2 + (normal[axis] < 0.0f ? 1 : 0));
}

}  // namespace

MeshFacing::MeshFacing(const Mesh& whole) : sourceVersion_(whole.version) {
  const auto& p = whole.positions;
  groupOf_.reserve(whole.indices.size() / 3);
  for (size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
    const glm::vec3& a = p[whole.indices[i]];
    const glm::vec3 n = glm::cross(p[whole.indices[i + 1]] - a, p[whole.indices[i + 2]] - a);
    const float length = glm::length(n);
    // A triangle without area covers no pixel: no group needs it.
    if (!(length > 0.0f)) {
      groupOf_.push_back(kGroups);
      continue;
    }
    const glm::vec3 unit = n / length;
    const std::uint8_t group = GroupOf(unit);
    groupOf_.push_back(group);
    planes_[group].push_back({unit, glm::dot(unit, a)});
  }
}

unsigned MeshFacing::FacingPoint(const glm::vec3& eye) const {
  // Edge-on within a thousandth of the eye's distance: the driver's own rounding may still turn
  // such a sliver to face the eye, so it is drawn.
  const float edgeOn = -1e-3f * (1.0f + glm::length(eye));
  unsigned mask = 0;
  for (int g = 0; g < kGroups; ++g)
    if (std::any_of(planes_[g].begin(), planes_[g].end(),
                    [&](const Plane& t) { return glm::dot(t.normal, eye) - t.offset > edgeOn; }))
      mask |= 1u << g;
  return mask;
}

unsigned MeshFacing::FacingDirection(const glm::vec3& towards) const {
  const float edgeOn = -1e-3f * glm::length(towards);
  unsigned mask = 0;
  for (int g = 0; g < kGroups; ++g)
    if (std::any_of(planes_[g].begin(), planes_[g].end(),
                    [&](const Plane& t) { return glm::dot(t.normal, towards) > edgeOn; }))
      mask |= 1u << g;
  return mask;
}

const MeshRef& MeshFacing::Part(unsigned mask, const MeshRef& whole) {
  mask &= kAllGroups;
  if (mask == kAllGroups) return whole;
  MeshRef& part = parts_[mask];
  if (part) return part;
  part = std::make_shared<Mesh>();
  part->name = whole->name + "Facing";
  // The kept triangles in their old order, their corners renumbered in theirs: the same
  // triangles drawn the same way, so the pixels they cover come out the same.
  constexpr std::uint32_t kUnused = ~0u;
  std::vector<std::uint32_t> renumbered(whole->positions.size(), kUnused);
  for (size_t t = 0; t < groupOf_.size(); ++t) {
    if (groupOf_[t] == kGroups || !(mask & (1u << groupOf_[t]))) continue;
    for (size_t k = 0; k < 3; ++k) {
      const std::uint32_t index = whole->indices[t * 3 + k];
      if (renumbered[index] == kUnused) renumbered[index] = 0;
      part->indices.push_back(index);
    }
  }
  std::uint32_t next = 0;
  for (size_t v = 0; v < whole->positions.size(); ++v) {
    if (renumbered[v] == kUnused) continue;
    renumbered[v] = next++;
    part->positions.push_back(whole->positions[v]);
    // A short array stands for the uploader's defaults past its end; they are spelt out here
    // so the arrays stay in step.
    if (!whole->normals.empty())
      part->normals.push_back(v < whole->normals.size() ? whole->normals[v] : glm::vec3(0, 1, 0));
    if (!whole->uvs.empty()) part->uvs.push_back(v < whole->uvs.size() ? whole->uvs[v] : glm::vec2(0.0f));
    if (!whole->colors.empty())
      part->colors.push_back(v < whole->colors.size() ? whole->colors[v] : glm::vec4(1.0f));
  }
  for (std::uint32_t& index : part->indices) index = renumbered[index];
  part->bounds = whole->bounds;
  part->version = 1;
  return part;
}

}  // namespace render
