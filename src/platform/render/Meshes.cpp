// Primitives and the terrain.
#include "platform/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace render::meshes {
namespace {

// Last step of a builder: the bounds come from the positions present now, so add all vertices
// first.
MeshRef Finish(Mesh&& mesh, const char* name) {
  mesh.name = name;
  mesh.RecalculateBounds();
  mesh.version = 1;
  return std::make_shared<Mesh>(std::move(mesh));
}

std::uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Corners go counter-clockwise seen from outside; swapping two turns the face around.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A disc of `segments` triangles at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& m, float radius, float y, int segments, float up) {
  const glm::vec3 n(0, up, 0);
  const std::uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
  // One rim point more than there are segments: the last repeats the first angle, so the loop
  // below can use i + 1 without wrapping.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * i / segments;
    AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = first + i, b = first + i + 1;
    // The angle runs from +z toward +x, so centre, a, b turns counter-clockwise seen from above.
    // The lower cap swaps a and b to face down.
    if (up > 0)
      AddTriangle(m, centre, a, b);
    else
      AddTriangle(m, centre, b, a);
  }
}

}  // namespace

MeshRef Box(const glm::vec3& size) {
  Mesh m;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two tangent axes (u, v) so that u x v = normal.
  const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1], v = f[2];
    // Four fresh vertices per face, 24 in all, because a corner shared between faces could hold
    // only one normal and the edges would shade round.
    const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
    for (int corner = 0; corner < 4; ++corner) {
      const float su = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
      const float sv = corner >= 2 ? 1.0f : -1.0f;
      // The sum is -1 or 1 on each axis and h scales it to the half size. For size (2, 4, 6),
      // corner 0 of the +x face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
      AddVertex(m, (n + u * su + v * sv) * h, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    }
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
  }
  return Finish(std::move(m), "Box");
}

MeshRef Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Mesh m;
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * r / rings;
    // The seam column is stored twice, with u = 0 and u = 1; sharing it would squeeze the whole
    // texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * s / segments;
      const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      AddVertex(m, n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = r * row + s, b = a + row;
      // In the first row a and a + 1 both lie on the pole, and in the last row b and b + 1 do, so
      // one triangle of the quad has no area and is left out.
      if (r > 0) AddTriangle(m, a, b, a + 1);
      if (r < rings - 1) AddTriangle(m, a + 1, b, b + 1);
    }
  return Finish(std::move(m), "Sphere");
}

MeshRef Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  const float h = height * 0.5f;
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * i / segments;
    const glm::vec3 n(std::sin(a), 0, std::cos(a));
    const float u = static_cast<float>(i) / segments;
    AddVertex(m, n * radius + glm::vec3(0, -h, 0), n, {u, 0});
    AddVertex(m, n * radius + glm::vec3(0, h, 0), n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Bottom vertices have even indices and top ones odd: the first quad is 0, 2 below and 1, 3
    // above.
    const std::uint32_t a = i * 2;
    AddTriangle(m, a, a + 2, a + 1);
    AddTriangle(m, a + 1, a + 2, a + 3);
  }
  AddCap(m, radius, h, segments, 1.0f);
  AddCap(m, radius, -h, segments, -1.0f);
  return Finish(std::move(m), "Cylinder");
}

MeshRef Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 4);
  const int halfRings = std::max(segments / 4, 2);
  // Half the length of the straight wall: height 12 and radius 1.6 give (12 - 3.2) / 2 = 4.4. A
  // height below the diameter gives 0, a plain sphere taller than asked.
  const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
  Mesh m;
  // Rings from the top pole down: a hemisphere raised by `straight`, then one lowered by it.
  const int rings = halfRings * 2 + 1;
  for (int r = 0; r <= rings; ++r) {
    const bool top = r <= halfRings;
    // The equator is made twice, once per lift, and the wall spans the two rows. With halfRings =
    // 3, r = 3 and r = 4 both give 90 degrees.
    const float phi = glm::half_pi<float>() * (top ? r : r - 1) / halfRings;
    const float lift = top ? straight : -straight;
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * s / segments;
      const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      const glm::vec3 p = n * radius + glm::vec3(0, lift, 0);
      // v follows the point's height, not the ring number, so the texture keeps an even scale
      // along y. The floor on height avoids dividing by zero.
      AddVertex(m, p, n, {static_cast<float>(s) / segments, 0.5f + p.y / std::max(height, 1e-3f)});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = r * row + s, b = a + row;
      if (r > 0) AddTriangle(m, a, b, a + 1);
      if (r < rings - 1) AddTriangle(m, a + 1, b, b + 1);
    }
  return Finish(std::move(m), "Capsule");
}

MeshRef Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  // How far the side normal tilts up per unit outward: 0.5 for radius 1 and height 2. The floor
  // keeps a flat cone from dividing by zero.
  const float slope = radius / std::max(height, 1e-4f);
  for (int i = 0; i < segments; ++i) {
    // Each side face keeps its own tip vertex so the shading stays faceted and low-poly.
    const float a0 = glm::two_pi<float>() * i / segments, a1 = glm::two_pi<float>() * (i + 1) / segments;
    const float am = (a0 + a1) * 0.5f;
    const glm::vec3 n = glm::normalize(glm::vec3(std::sin(am), slope, std::cos(am)));
    const std::uint32_t tip = AddVertex(m, {0, height, 0}, n, {0.5f, 1});
    const std::uint32_t b0 = AddVertex(m, {std::sin(a0) * radius, 0, std::cos(a0) * radius}, n, {0, 0});
    const std::uint32_t b1 = AddVertex(m, {std::sin(a1) * radius, 0, std::cos(a1) * radius}, n, {1, 0});
    AddTriangle(m, b0, b1, tip);
  }
  AddCap(m, radius, 0.0f, segments, -1.0f);
  return Finish(std::move(m), "Cone");
}

MeshRef Plane(float width, float depth, int subdivisions) {
  subdivisions = std::clamp(subdivisions, 1, 1024);
  Mesh m;
  for (int z = 0; z <= subdivisions; ++z)
    for (int x = 0; x <= subdivisions; ++x) {
      const float u = static_cast<float>(x) / subdivisions, v = static_cast<float>(z) / subdivisions;
      AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  const int row = subdivisions + 1;
  for (int z = 0; z < subdivisions; ++z)
    for (int x = 0; x < subdivisions; ++x) {
      const std::uint32_t a = z * row + x, b = a + row;
      // b is one row further along +z, so this order makes the plane face up.
      AddTriangle(m, a, b, a + 1);
      AddTriangle(m, a + 1, b, b + 1);
    }
  return Finish(std::move(m), "Plane");
}

namespace {

// Samples x0..x1 by z0..z1 (inclusive) of the heightmap as one mesh.
MeshRef TerrainRegion(const Heightmap& map, int x0, int z0, int x1, int z1, float uvTileMetres) {
  Mesh m;
  const float tile = uvTileMetres > 0.0f ? uvTileMetres : 1.0f;
  const int row = x1 - x0 + 1;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // origin is 2D, so its y is the world z. Positions are baked in world space, and uvs and
      // normals depend on them alone, so neighbouring tiles match along their shared edge.
      const float wx = map.origin.x + x * map.cellSize, wz = map.origin.y + z * map.cellSize;
      AddVertex(m, {wx, map.At(x, z), wz}, map.NormalAt(wx, wz), {wx / tile, wz / tile});
    }
  for (int z = 0; z < z1 - z0; ++z)
    for (int x = 0; x < x1 - x0; ++x) {
      const std::uint32_t a = z * row + x, b = a + row;
      AddTriangle(m, a, b, a + 1);
      AddTriangle(m, a + 1, b, b + 1);
    }
  return Finish(std::move(m), "Terrain");
}

}  // namespace

MeshRef Terrain(const Heightmap& map, float uvTileMetres) {
  return TerrainRegion(map, 0, 0, map.width - 1, map.depth - 1, uvTileMetres);
}

std::vector<MeshRef> TerrainTiles(const Heightmap& map, int tileCells, float uvTileMetres) {
  tileCells = std::max(tileCells, 1);
  std::vector<MeshRef> tiles;
  // Steps over cells, one fewer than samples. Neighbours both hold the edge samples, so no gap
  // opens: width 40 with 16 cells gives 0..16, 16..32 and 32..39. A map one sample wide or deep
  // gives no tiles.
  for (int z = 0; z < map.depth - 1; z += tileCells)
    for (int x = 0; x < map.width - 1; x += tileCells)
      tiles.push_back(TerrainRegion(map, x, z, std::min(x + tileCells, map.width - 1),
                                    std::min(z + tileCells, map.depth - 1), uvTileMetres));
  return tiles;
}

}  // namespace render::meshes
