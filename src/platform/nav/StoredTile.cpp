#include "platform/nav/StoredTile.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace nav {
namespace {

// "SFNAVMSH", the key, the tile's size, then the tile.
constexpr char kMagic[8] = {'S', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::size_t kPrefix = sizeof kMagic + sizeof(std::uint64_t) + sizeof(std::uint32_t);
// Far above what the map needs; a count past it is damage, and keeps the sizes below from overflowing.
constexpr int kMaxCount = 1 << 22;

constexpr std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

bool CountOk(int n) { return n >= 0 && n <= kMaxCount; }

bool Finite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace

bool ValidTile(const unsigned char* data, std::size_t size) {
  if (!data || size < Align4(sizeof(dtMeshHeader))) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  if (h.x != 0 || h.y != 0 || h.layer != 0) return false;
  for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (!CountOk(n)) return false;
  // Only ground polygons: each has its detail mesh, and there are no off-mesh connections.
  if (h.polyCount == 0 || h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount) return false;
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !Finite(&h.walkableHeight, 3) ||
      !std::isfinite(h.bvQuantFactor))
    return false;

  const std::size_t header = Align4(sizeof(dtMeshHeader));
  const std::size_t verts = Align4(sizeof(float) * 3 * std::size_t(h.vertCount));
  const std::size_t polys = Align4(sizeof(dtPoly) * std::size_t(h.polyCount));
  const std::size_t links = Align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
  const std::size_t details = Align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
  const std::size_t detailVerts = Align4(sizeof(float) * 3 * std::size_t(h.detailVertCount));
  const std::size_t detailTris = Align4(4 * std::size_t(h.detailTriCount));
  const std::size_t bvNodes = Align4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount));
  if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes != size) return false;

  const unsigned char* at = data + header;
  const auto* vertices = reinterpret_cast<const float*>(at);
  const auto* polygons = reinterpret_cast<const dtPoly*>(at += verts);
  const auto* detailMeshes = reinterpret_cast<const dtPolyDetail*>(at += polys + links);
  const auto* detailVertices = reinterpret_cast<const float*>(at += details);
  const auto* triangles = at += detailVerts;
  const auto* nodes = reinterpret_cast<const dtBVNode*>(at += detailTris);
  if (!Finite(vertices, 3 * h.vertCount) || !Finite(detailVertices, 3 * h.detailVertCount)) return false;

  long edges = 0;
  for (int p = 0; p < h.polyCount; ++p) {
    const dtPoly& poly = polygons[p];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return false;
    for (int v = 0; v < poly.vertCount; ++v) {
      if (poly.verts[v] >= h.vertCount) return false;
      const unsigned short nei = poly.neis[v];
      // 0 is a wall, 1..polyCount a polygon of this tile, DT_EXT_LINK plus a side a tile edge.
      if (nei & DT_EXT_LINK ? (nei & 0xff) > 7 : nei > h.polyCount) return false;
    }
    edges += poly.vertCount;
    const dtPolyDetail& detail = detailMeshes[p];
    if (std::size_t(detail.vertBase) + detail.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(detail.triBase) + detail.triCount > std::size_t(h.detailTriCount))
      return false;
    for (int t = 0; t < detail.triCount; ++t) {
      const unsigned char* tri = triangles + 4 * (std::size_t(detail.triBase) + t);
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= poly.vertCount + detail.vertCount) return false;
    }
  }
  // Each polygon edge takes at most one link within the tile.
  if (h.maxLinkCount < edges) return false;
  for (int n = 0; n < h.bvNodeCount; ++n) {
    const int i = nodes[n].i;
    // A leaf names a polygon; an escape jumps forward past a subtree, never beyond the tree.
    if (i >= 0 ? i >= h.polyCount : -static_cast<long>(i) > h.bvNodeCount - n) return false;
  }
  return true;
}

std::string EncodeStoredTile(std::uint64_t key, std::string_view tile) {
  std::string file(kMagic, sizeof kMagic);
  const auto size = static_cast<std::uint32_t>(tile.size());
  file.append(reinterpret_cast<const char*>(&key), sizeof key);
  file.append(reinterpret_cast<const char*>(&size), sizeof size);
  file.append(tile);
  return file;
}

std::optional<std::string> DecodeStoredTile(std::string_view file, std::uint64_t key) {
  if (file.size() < kPrefix || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  std::uint64_t storedKey = 0;
  std::uint32_t size = 0;
  std::memcpy(&storedKey, file.data() + sizeof kMagic, sizeof storedKey);
  std::memcpy(&size, file.data() + sizeof kMagic + sizeof storedKey, sizeof size);
  if (storedKey != key || size != file.size() - kPrefix) return std::nullopt;
  // Detour reads the tile in place as structures, so it is checked from an aligned copy.
  std::string tile(file.substr(kPrefix));
  std::vector<std::uint32_t> aligned((tile.size() + 3) / 4);
  std::memcpy(aligned.data(), tile.data(), tile.size());
  if (!ValidTile(reinterpret_cast<const unsigned char*>(aligned.data()), tile.size())) return std::nullopt;
  return tile;
}

}  // namespace nav
