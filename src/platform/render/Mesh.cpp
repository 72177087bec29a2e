/*
 * Edits and measures triangle meshes on the CPU. Append joins transformed copies of other meshes
 * into one, DropBuried then removes triangles hidden inside solid boxes, and PositionsOnly derives
 * a lighter mesh for depth passes. Append and DropBuried refresh the bounds and raise the version
 * themselves, while RecalculateBounds leaves the version alone.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace render {

bool SolidBox::Buries(const glm::vec3& p, float margin) const {
  const glm::vec3 local = glm::abs(glm::vec3(toBox * glm::vec4(p, 1.0f)));
  // Strictly less: a point on the box's own surface does not count, so a box never buries its own
  // faces.
  return glm::all(glm::lessThan(local, halfSize - glm::vec3(margin)));
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  // The empty box's huge inverted corners would not survive the arithmetic below as an empty box.
  if (empty()) return *this;
  // Arvo's method: the new half-size is the absolute matrix applied to the old one.
  const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
  const glm::vec3 e = extents();
  glm::vec3 half(0.0f);
  // For a quarter turn about y, half-size (2, 1, 1) becomes (1, 1, 2).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) half[row] += std::abs(m[col][row]) * e[col];
  Bounds out;
  out.min = c - half;
  out.max = c + half;
  return out;
}

void Mesh::RecalculateBounds() {
  bounds = Bounds{};
  for (const glm::vec3& p : positions) bounds.Encapsulate(p);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Area-weighted: the unnormalised cross product.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices with no triangle, or only degenerate ones, point up instead of dividing by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  ++version;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& color) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; it needs m to be
  // invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // An empty colour array means white, so existing vertices get white first; otherwise the
  // appended colours would land on the wrong vertices.
  if (colors.size() < positions.size()) colors.resize(positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
    const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
    normals.push_back(glm::normalize(normalMatrix * n));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    colors.push_back(i < other.colors.size() ? other.colors[i] * color : color);
  }
  // A mirroring matrix turns the triangles inside out; swap two corners to keep them facing out.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  RecalculateBounds();
  ++version;
}

void Mesh::DropBuried(const std::vector<SolidBox>& solids) {
  // A tenth of a millimetre: faces that merely touch a solid's surface stay.
  constexpr float kMargin = 1e-4f;
  // Each triangle is tested against one solid at a time, so one that is covered only by two boxes
  // together stays.
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // A box is convex: when it holds all three corners it holds the whole triangle.
    const bool buried = std::any_of(solids.begin(), solids.end(), [&](const SolidBox& solid) {
      return solid.Buries(positions[indices[i]], kMargin) &&
             solid.Buries(positions[indices[i + 1]], kMargin) &&
             solid.Buries(positions[indices[i + 2]], kMargin);
    });
    if (!buried)
      kept.insert(kept.end(), indices.begin() + static_cast<long>(i),
                  indices.begin() + static_cast<long>(i) + 3);
  }
  // Renumber the vertices still used, in their old order.
  constexpr std::uint32_t kUnused = ~0u;
  std::vector<std::uint32_t> renumbered(positions.size(), kUnused);
  // Zero only marks the vertex as used; its real number is set in the loop below.
  for (std::uint32_t index : kept) renumbered[index] = 0;
  std::uint32_t next = 0;
  for (size_t v = 0; v < positions.size(); ++v) {
    if (renumbered[v] == kUnused) continue;
    renumbered[v] = next;
    // next never passes v, so packing in place overwrites no vertex that is still to be read.
    positions[next] = positions[v];
    if (v < normals.size()) normals[next] = normals[v];
    if (v < uvs.size()) uvs[next] = uvs[v];
    if (v < colors.size()) colors[next] = colors[v];
    ++next;
  }
  positions.resize(next);
  normals.resize(std::min(normals.size(), static_cast<size_t>(next)));
  uvs.resize(std::min(uvs.size(), static_cast<size_t>(next)));
  colors.resize(std::min(colors.size(), static_cast<size_t>(next)));
  for (std::uint32_t& index : kept) index = renumbered[index];
  indices = std::move(kept);
  RecalculateBounds();
  ++version;
}

Mesh Mesh::PositionsOnly() const {
  Mesh out;
  out.name = name + "Positions";
  std::map<std::tuple<float, float, float>, std::uint32_t> vertexAt;
  out.indices.reserve(indices.size());
  for (std::uint32_t index : indices) {
    const glm::vec3& p = positions[index];
    // Corners merge only when their coordinates compare equal exactly. A new point takes the next
    // free number; a known one keeps its first.
    const auto [at, added] =
        vertexAt.try_emplace({p.x, p.y, p.z}, static_cast<std::uint32_t>(out.positions.size()));
    if (added) out.positions.push_back(p);
    out.indices.push_back(at->second);
  }
  out.bounds = bounds;
  out.version = 1;
  return out;
}

// The caster is a copy, so a later Append or DropBuried does not reach it.
void Mesh::CastFromPositions() { shadowCaster = std::make_shared<Mesh>(PositionsOnly()); }

}  // namespace render
