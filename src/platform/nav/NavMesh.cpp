/*
 * Turns triangle geometry into a Detour navigation mesh by way of Recast, and answers
 * nearest-point, path and connection queries on it. Building has two halves: BuildTile produces
 * the tile as plain bytes, and FromTile makes a mesh and its query object from such bytes, whether
 * just built or read back from disk. Shared joins them with two stores, trying the meshes held in
 * memory, then a file named by the content key, then a fresh build. StoreIn has to come before
 * Shared for the file step to take part.
 */
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/nav/StoredTile.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"

namespace nav {
namespace {

// Also sizes the stack arrays of the queries. Detour cuts a longer corridor at its far end, so its
// last polygon is not the goal: FindPath then reports it incomplete and Connected answers false.
constexpr int kMaxPathPolygons = 512;
// When a search uses up its nodes, Detour returns the corridor to the polygon it found closest to
// the goal, marked partial.
constexpr int kMaxNodes = 4096;
// Meshes kept for the next build of the same geometry: the two play areas and a spare.
constexpr std::size_t kCachedMeshes = 3;
// A stored mesh larger than this is not one of ours: the map's is under 100 KB.
constexpr std::size_t kMaxStoredBytes = 64u << 20;

// 64-bit FNV-1a. The running hash goes in and comes out, so successive calls chain into one key.
std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

// Hashes raw bytes in a fixed order, so the same triangles listed in another order get another
// key. BuildSettings is hashed as memory too: it has to stay plain values without padding or
// pointers, or equal settings could give different keys.
std::uint64_t KeyOf(const Geometry& g, const glm::vec3& min, const glm::vec3& max, const BuildSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  h = Fnv(h, g.vertices.data(), g.vertices.size() * sizeof(float));
  h = Fnv(h, g.triangles.data(), g.triangles.size() * sizeof(int));
  for (const Geometry::Solid& solid : g.solids) {
    h = Fnv(h, solid.footprint.data(), solid.footprint.size() * sizeof(float));
    h = Fnv(h, &solid.bottom, sizeof solid.bottom);
    h = Fnv(h, &solid.top, sizeof solid.top);
  }
  h = Fnv(h, &min, sizeof min);
  h = Fnv(h, &max, sizeof max);
  return Fnv(h, &s, sizeof s);
}

// Oldest entry first. An entry is one reference among others: dropping it leaves a mesh alive for
// whoever still holds it.
std::deque<std::pair<std::uint64_t, std::shared_ptr<NavMesh>>>& Cache() {
  static std::deque<std::pair<std::uint64_t, std::shared_ptr<NavMesh>>> cache;
  return cache;
}

// Empty means no store: Shared then neither reads nor writes files.
std::string& StoreDirectory() {
  static std::string directory;
  return directory;
}

// One file per geometry, named by its content key.
std::string StoredPath(std::uint64_t key) {
  // The name takes 8 + 16 + 4 = 28 characters and the terminator, whatever the key.
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return storage::JoinPath(StoreDirectory(), name);
}

// Owns Recast's intermediate products for the length of one build.
struct Intermediates {
  // False turns off Recast's own log and timers; failures are reported through BuildTile's log
  // line instead.
  rcContext context{false};
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  // Runs on each way out of BuildTile, so its early returns need no clean-up of their own.
  ~Intermediates() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
  }
};

const float* Raw(const glm::vec3& v) { return &v.x; }
// Nearest lets Detour write its reference straight into SurfacePoint::polygon; a Detour built with
// 64-bit references would write past it.
static_assert(sizeof(dtPolyRef) == sizeof(SurfacePoint::polygon), "polygon references are 32 bits");

// The Detour tile of `geometry`'s walkable surface, as Detour lays it out; nothing (with a log
// line) when nothing is walkable or a step fails.
std::optional<std::string> BuildTile(const Geometry& geometry, const glm::vec3& min, const glm::vec3& max,
                                     const BuildSettings& s) {
  auto fail = [](const char* step) {
    engine::Debug::LogError(std::string("navigation mesh not built: ") + step);
    return std::optional<std::string>();
  };
  if (geometry.triangles.empty()) return fail("no geometry");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  // Recast counts in whole cells, rounded here to the cautious side: height and radius up, climb
  // down. With cells 0.2 high, a height of 1.9 is 9.5 cells and becomes 10, while a climb of 0.5
  // is 2.5 cells and becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells. With 0.25 m cells, isolated patches under 64 cells (4 square metres) are
  // dropped, and regions under 400 cells (25 square metres) are merged into a neighbour where
  // possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's tile format holds no more corners per polygon than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcVcopy(cfg.bmin, Raw(min));
  rcVcopy(cfg.bmax, Raw(max));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  Intermediates r;
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (!rcCreateHeightfield(&r.context, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  // Zero is Recast's unwalkable area. The marking below changes only triangles gentle enough to
  // walk on; steep ones keep the zero but are still rasterised, so they block.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&r.context, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&r.context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                            areas.data(), triangleCount, *r.solid, cfg.walkableClimb))
    return fail("rasterising");
  // The order matters: this filter only adds walkable spans (kerbs and steps within the climb),
  // and the next two only remove them, at ledges and where headroom is too low.
  rcFilterLowHangingWalkableObstacles(&r.context, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&r.context, cfg.walkableHeight, *r.solid);
  if (!rcBuildCompactHeightfield(&r.context, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact))
    return fail("compact heightfield");
  // Ground inside a solid is no floor; the solid's top, a cell above, stays walkable.
  for (const Geometry::Solid& solid : geometry.solids)
    rcMarkConvexPolyArea(&r.context, solid.footprint.data(), static_cast<int>(solid.footprint.size() / 3),
                         solid.bottom - s.agentClimb, solid.top - s.cellHeight, RC_NULL_AREA, *r.compact);
  // Comes after the solids are blanked out, so the surface also draws back from their sides by the
  // agent's radius, and a path for the agent's centre leaves room for its body.
  if (!rcErodeWalkableArea(&r.context, cfg.walkableRadius, *r.compact)) return fail("erosion");
  // The region step below partitions the surface by these distances and needs them first.
  if (!rcBuildDistanceField(&r.context, *r.compact)) return fail("distance field");
  if (!rcBuildRegions(&r.context, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("regions");
  if (!rcBuildContours(&r.context, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
    return fail("contours");
  if (!rcBuildPolyMesh(&r.context, *r.contours, cfg.maxVertsPerPoly, *r.polygons)) return fail("polygons");
  if (!rcBuildPolyMeshDetail(&r.context, *r.polygons, *r.compact, cfg.detailSampleDist,
                             cfg.detailSampleMaxError, *r.detail))
    return fail("detail mesh");
  if (r.polygons->npolys == 0) return fail("nothing walkable");
  // The default dtQueryFilter passes only polygons with some flag set; left at zero, these would
  // be invisible to every query here.
  for (int i = 0; i < r.polygons->npolys; ++i)
    if (r.polygons->areas[i] == RC_WALKABLE_AREA) r.polygons->flags[i] = 1;

  dtNavMeshCreateParams params{};
  params.verts = r.polygons->verts;
  params.vertCount = r.polygons->nverts;
  params.polys = r.polygons->polys;
  params.polyAreas = r.polygons->areas;
  params.polyFlags = r.polygons->flags;
  params.polyCount = r.polygons->npolys;
  params.nvp = r.polygons->nvp;
  params.detailMeshes = r.detail->meshes;
  params.detailVerts = r.detail->verts;
  params.detailVertsCount = r.detail->nverts;
  params.detailTris = r.detail->tris;
  params.detailTriCount = r.detail->ntris;
  // World units from here, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, r.polygons->bmin);
  rcVcopy(params.bmax, r.polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour data (too many vertices?)");
  // Copied out so that the same bytes can both be stored and be given to FromTile; the original
  // belongs to Detour's allocator and goes back to it.
  std::string tile(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  dtFree(data);
  return tile;
}

}  // namespace

void Geometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
  const int first = static_cast<int>(vertices.size() / 3);
  const glm::vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Bit 0 picks the x side, bit 1 y and bit 2 z: corner 5 (binary 101) is +x, -y, +z.
    const glm::vec3 corner = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    AddVertex(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
  }
  // Corners by bits (x, y, z); each face wound counter-clockwise seen from outside.
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    // Splits the face along its first and third corners: the top, 2 6 7 3, becomes 2 6 7 and 2 7
    // 3. Both normals point up, which Recast requires of walkable ground.
    AddTriangle(first + f[0], first + f[1], first + f[2]);
    AddTriangle(first + f[0], first + f[2], first + f[3]);
  }
  // The footprint is the box's outline seen from above; a box tilted off upright still gets the
  // outline of its bottom face, which is close enough for cover that stands on the ground.
  Solid solid;
  // Starts the range inside out, so the first corner sets both ends.
  solid.bottom = std::numeric_limits<float>::max();
  solid.top = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    const float y = vertices[static_cast<std::size_t>(first + i) * 3 + 1];
    solid.bottom = std::min(solid.bottom, y);
    solid.top = std::max(solid.top, y);
  }
  // The bottom corners in order around the outline; 0 1 4 5 would cross itself and not be the
  // convex polygon Recast expects.
  for (int corner : {0, 1, 5, 4}) {
    const float* v = &vertices[static_cast<std::size_t>(first + corner) * 3];
    solid.footprint.insert(solid.footprint.end(), {v[0], v[1], v[2]});
  }
  solids.push_back(std::move(solid));
}

// The query refers to the mesh, so it goes first.
NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::shared_ptr<NavMesh> NavMesh::FromTile(std::string_view tile, const glm::vec3& min, const glm::vec3& max,
                                           const BuildSettings& s) {
  // Detour frees the tile with the mesh, so it gets its own copy from Detour's allocator.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, tile.data(), tile.size());
  std::shared_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_ = dtAllocNavMesh();
  mesh->query_ = dtAllocNavMeshQuery();
  if (!mesh->mesh_ ||
      dtStatusFailed(mesh->mesh_->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    // Detour takes over the tile only when init succeeds; until then it is still ours to free.
    dtFree(data);
    engine::Debug::LogError("navigation mesh not built: Detour mesh");
    return nullptr;
  }
  // The mesh owns the tile by now, so this failure frees it through the destructor, not by hand.
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_, kMaxNodes))) {
    engine::Debug::LogError("navigation mesh not built: Detour query");
    return nullptr;
  }
  mesh->min_ = min;
  mesh->max_ = max;
  mesh->settings_ = s;
  return mesh;
}

// Builds afresh each time, touching neither the cache nor the stored files.
std::shared_ptr<NavMesh> NavMesh::Build(const Geometry& geometry, const glm::vec3& min, const glm::vec3& max,
                                        const BuildSettings& s) {
  const std::optional<std::string> tile = BuildTile(geometry, min, max, s);
  return tile ? FromTile(*tile, min, max, s) : nullptr;
}

// Callers with identical input share one mesh object while it stays cached. A failed build is not
// remembered, so the next call tries again.
std::shared_ptr<NavMesh> NavMesh::Shared(const Geometry& geometry, const glm::vec3& min, const glm::vec3& max,
                                         const BuildSettings& s) {
  const std::uint64_t key = KeyOf(geometry, min, max, s);
  for (const auto& [cachedKey, mesh] : Cache())
    if (cachedKey == key) return mesh;
  std::shared_ptr<NavMesh> mesh;
  const std::string path = StoreDirectory().empty() ? std::string() : StoredPath(key);
  // A miss at any of these steps leaves mesh null and falls through to a fresh build.
  if (!path.empty())
    if (const auto file = storage::ReadAllText(path, kMaxStoredBytes))
      if (const auto tile = DecodeStoredTile(*file, key)) mesh = FromTile(*tile, min, max, s);
  if (!mesh) {
    // Built afresh: nothing stored, or what was stored is refused (damaged, or for other geometry).
    const std::optional<std::string> tile = BuildTile(geometry, min, max, s);
    if (!tile) return nullptr;
    mesh = FromTile(*tile, min, max, s);
    // Stored only once Detour has accepted the tile. A failed write is ignored: the caller still
    // gets the mesh.
    if (mesh && !path.empty() && storage::EnsureDirectory(StoreDirectory()))
      storage::WriteAllTextAtomic(path, EncodeStoredTile(key, *tile));
  }
  if (!mesh) return mesh;
  Cache().emplace_back(key, mesh);
  // A fourth geometry pushes out the one added first; a hit does not move an entry back in line.
  if (Cache().size() > kCachedMeshes) Cache().pop_front();
  return mesh;
}

void NavMesh::StoreIn(std::string directory) { StoreDirectory() = std::move(directory); }

// Stored files stay, so the next Shared can still load from disk.
void NavMesh::ForgetShared() { Cache().clear(); }

std::optional<SurfacePoint> NavMesh::Nearest(const glm::vec3& point, const glm::vec3& reach) const {
  const dtQueryFilter filter;
  SurfacePoint found;
  // Reach is a half-extent along each axis. Detour reports success even when the box holds no
  // polygon, leaving the reference zero, hence the second test.
  if (dtStatusFailed(
          query_->findNearestPoly(Raw(point), Raw(reach), &filter, &found.polygon, &found.position.x)) ||
      !found.polygon)
    return std::nullopt;
  return found;
}

// Finds the corridor of polygons first, then pulls it taut into corners from start to end. No
// corners means no path at all.
NavMesh::Path NavMesh::FindPath(const SurfacePoint& from, const SurfacePoint& to) const {
  Path path;
  const dtQueryFilter filter;
  dtPolyRef polygons[kMaxPathPolygons];
  int count = 0;
  const dtStatus status = query_->findPath(from.polygon, to.polygon, Raw(from.position), Raw(to.position),
                                           &filter, polygons, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  path.complete = polygons[count - 1] == to.polygon && !(status & DT_PARTIAL_RESULT);
  glm::vec3 end = to.position;
  // A partial corridor stops short of the goal, so the path ends at the point of its last polygon
  // closest to it.
  if (!path.complete) query_->closestPointOnPoly(polygons[count - 1], Raw(to.position), &end.x, nullptr);
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  query_->findStraightPath(Raw(from.position), Raw(end), polygons, count, corners, nullptr, nullptr,
                           &cornerCount, kMaxPathPolygons);
  for (std::ptrdiff_t i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return path;
}

bool NavMesh::Connected(const SurfacePoint& from, const SurfacePoint& to) const {
  if (from.polygon == to.polygon) return true;
  const dtQueryFilter filter;
  dtPolyRef polygons[kMaxPathPolygons];
  int count = 0;
  const dtStatus status = query_->findPath(from.polygon, to.polygon, Raw(from.position), Raw(to.position),
                                           &filter, polygons, &count, kMaxPathPolygons);
  // A partial result also counts as success in Detour; only the last polygon tells whether the
  // goal was reached.
  return dtStatusSucceed(status) && count > 0 && polygons[count - 1] == to.polygon;
}

}  // namespace nav
