// The robots' ground kept between runs: a stored mesh is used when it is whole and was made for
// the same geometry, and any damaged, truncated or foreign file is refused and replaced by a
// fresh build, never handed to Detour.
#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/StoredTile.h"
#include "platform/storage/Files.h"
#include "storage_fixture.h"

namespace {

// Prefix of a stored file: "SFNAVMSH", the key, the tile's size.
constexpr std::size_t kPrefix = 8 + 8 + 4;
// Rounds up to a multiple of four, so 5 becomes 8 and 8 stays 8. Detour pads the sections of a
// tile this way, and the offsets worked out below must do the same to land on the right bytes.
constexpr std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

const glm::vec3 kMin{-20.0f, -1.0f, -20.0f}, kMax{20.0f, 3.0f, 20.0f};

// A flat field; with `block`, a tall solid box standing in its middle.
nav::Geometry Field(bool block) {
  // Eight cells of 5 m starting at -20 reach +20, the same span as kMin to kMax in x and z.
  nav::Geometry g;
  g.AddHeightfield(-20.0f, -20.0f, 8, 8, 5.0f, [](float, float) { return 0.0f; });
  if (block)
    g.AddBox(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f}, {8.0f, 6.0f, 8.0f});  // its top above the build box
  return g;
}

// Finding a point is not enough: it must also lie within half a metre of the origin in x and z, so
// ground found beside the box does not count. Its height is not checked.
bool WalkableAtCentre(const nav::NavMesh& mesh) {
  const auto found = mesh.Nearest({0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.5f});
  return found && std::abs(found->position.x) < 0.5f && std::abs(found->position.z) < 0.5f;
}

// The store's directory and the shared meshes are static state of NavMesh, so they are set and
// cleared around every test. Forgetting the shared meshes stands in for a new run: the next Shared
// call has to go back to the stored file or build.
class StoredNavMesh : public TempDataDirTest {
 protected:
  void SetUp() override {
    // The base goes first, because the cache path lies in the directory it prepares; TearDown
    // undoes the steps in reverse.
    TempDataDirTest::SetUp();
    engine::Debug::SetEcho(false);
    nav::NavMesh::ForgetShared();
    nav::NavMesh::StoreIn(PathOf("cache"));
  }
  void TearDown() override {
    nav::NavMesh::StoreIn("");
    nav::NavMesh::ForgetShared();
    engine::Debug::SetEcho(true);
    TempDataDirTest::TearDown();
  }

  // The one stored file (after a build).
  std::string StoredFile() const {
    // Stays empty when nothing was stored. A second .bin file fails the test but does not stop the
    // search, so call this only while the cache holds one geometry.
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("cache")))
      if (entry.path().extension() == ".bin") {
        EXPECT_TRUE(found.empty()) << "one file per geometry";
        found = entry.path().string();
      }
    return found;
  }

  // An unreadable file gives an empty string, which then fails the caller's comparison or size
  // check.
  static std::string Read(const std::string& path) { return storage::ReadAllText(path).value_or(""); }
};

TEST_F(StoredNavMesh, ABuiltMeshIsStoredAndTheNextRunUsesIt) {
  ASSERT_TRUE(nav::NavMesh::Shared(Field(false), kMin, kMax));
  const std::string open = StoredFile();
  ASSERT_FALSE(open.empty());
  const std::string openBytes = Read(open);
  const std::string tile = openBytes.substr(kPrefix);
  EXPECT_TRUE(nav::ValidTile(reinterpret_cast<const unsigned char*>(tile.data()), tile.size()));

  nav::NavMesh::ForgetShared();
  ASSERT_TRUE(nav::NavMesh::Shared(Field(true), kMin, kMax));
  std::filesystem::path blocked;
  // Directory order is unspecified, so the new file is known only by not being the first one.
  for (const auto& entry : std::filesystem::directory_iterator(PathOf("cache")))
    if (entry.path().string() != open) blocked = entry.path();
  ASSERT_FALSE(blocked.empty());

  // The open field's tile under the blocked field's key: a later run reads the file, not the
  // geometry, so it walks through the middle.
  std::string swapped = openBytes;
  const std::string blockedBytes = Read(blocked.string());
  // Bytes 8 to 15 hold the key; the marker, the tile size and the tile itself stay those of the
  // open field.
  swapped.replace(8, 8, blockedBytes.substr(8, 8));
  ASSERT_TRUE(storage::WriteAllTextAtomic(blocked.string(), swapped));
  nav::NavMesh::ForgetShared();
  auto mesh = nav::NavMesh::Shared(Field(true), kMin, kMax);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(WalkableAtCentre(*mesh));
  // The control: built from the same geometry, the middle is blocked, so the walkable middle above
  // can only have come from the file.
  EXPECT_FALSE(WalkableAtCentre(*nav::NavMesh::Build(Field(true), kMin, kMax)));
}

TEST_F(StoredNavMesh, ADamagedFileIsRefusedAndBuiltAnew) {
  ASSERT_TRUE(nav::NavMesh::Shared(Field(true), kMin, kMax));
  const std::string path = StoredFile();
  const std::string good = Read(path);
  ASSERT_GT(good.size(), kPrefix + sizeof(dtMeshHeader));

  dtMeshHeader h;
  // Copied out rather than cast, since a tile starting 20 bytes into a string has no promised
  // alignment.
  std::memcpy(&h, good.data() + kPrefix, sizeof h);
  // Detour lays a tile out as header, vertices, polygons, links, detail meshes, detail vertices,
  // detail triangles, then the bounding-volume tree. With a 100-byte header the vertices start at
  // 20 + 100 = 120; ten of them, at three floats each, would put the polygons at 240.
  const std::size_t verts = kPrefix + Align4(sizeof(dtMeshHeader));
  const std::size_t polys = verts + Align4(12 * std::size_t(h.vertCount));
  const std::size_t details =
      polys + Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount);
  const std::size_t detailTris = details + Align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                                 Align4(12 * std::size_t(h.detailVertCount));
  const std::size_t nodes = detailTris + Align4(4 * std::size_t(h.detailTriCount));
  // The last two tree damages write into the first node, so there must be one.
  ASSERT_GT(h.bvNodeCount, 0);
  auto header = [](std::size_t field) { return kPrefix + field; };
  // Neither writer checks bounds; they rely on being given a full-length copy of the good file.
  auto putInt = [](std::string& f, std::size_t at, int v) { std::memcpy(f.data() + at, &v, sizeof v); };
  auto putShort = [](std::string& f, std::size_t at, unsigned short v) {
    std::memcpy(f.data() + at, &v, sizeof v);
  };

  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  // The cases go from the file's frame, through the header's counts, to the tile's contents.
  // Several sit just past a limit: the whole file's size as tile size is 20 too many, since it
  // counts the prefix; a Detour polygon has at most six corners; and a negative node index is a
  // jump, where -(bvNodeCount + 1) from the root lands one past the tree's end.
  const Damage damages[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"truncated to half", [](std::string& f) { f.resize(f.size() / 2); }},
      {"one byte short", [](std::string& f) { f.pop_back(); }},
      {"one byte more", [](std::string& f) { f.push_back('\0'); }},
      {"not a stored mesh", [](std::string& f) { f[0] = 'X'; }},
      {"written for other geometry", [](std::string& f) { f[8] ^= 0x5a; }},
      {"tile size beyond the file", [&](std::string& f) { putInt(f, 16, int(f.size())); }},
      {"another Detour format",
       [&](std::string& f) { putInt(f, header(offsetof(dtMeshHeader, version)), h.version + 1); }},
      {"polygon count doubled",
       [&](std::string& f) { putInt(f, header(offsetof(dtMeshHeader, polyCount)), h.polyCount * 2); }},
      {"vertex count negative",
       [&](std::string& f) { putInt(f, header(offsetof(dtMeshHeader, vertCount)), -1); }},
      {"link count huge",
       [&](std::string& f) {
         // Multiplied by the size of a link, this count no longer fits in 32 bits, so a size sum
         // done in int would wrap.
         putInt(f, header(offsetof(dtMeshHeader, maxLinkCount)), std::numeric_limits<int>::max());
       }},
      {"off-mesh connections",
       [&](std::string& f) { putInt(f, header(offsetof(dtMeshHeader, offMeshConCount)), 1); }},
      {"a polygon's corner past the vertices",
       [&](std::string& f) { putShort(f, polys + offsetof(dtPoly, verts), 0xffff); }},
      {"a neighbour past the polygons",
       [&](std::string& f) {
         // Detour stores a neighbour as its index plus one, with 0 for none, so polyCount itself
         // would still be valid.
         putShort(f, polys + offsetof(dtPoly, neis), static_cast<unsigned short>(h.polyCount + 5));
       }},
      {"a polygon of seven corners", [&](std::string& f) { f[polys + offsetof(dtPoly, vertCount)] = 7; }},
      {"a detail mesh past its triangles",
       [&](std::string& f) { putInt(f, details + offsetof(dtPolyDetail, triBase), h.detailTriCount); }},
      {"a detail triangle's corner out of range", [&](std::string& f) { f[detailTris] = char(0xff); }},
      {"a bounding-volume leaf past the polygons",
       [&](std::string& f) { putInt(f, nodes + offsetof(dtBVNode, i), h.polyCount); }},
      {"a bounding-volume escape past the tree",
       [&](std::string& f) { putInt(f, nodes + offsetof(dtBVNode, i), -(h.bvNodeCount + 1)); }},
      {"a vertex not a number",
       [&](std::string& f) {
         // NaN compares false with everything, so a check that only rejects values below or above
         // a bound would let it pass.
         const float nan = std::numeric_limits<float>::quiet_NaN();
         std::memcpy(f.data() + verts, &nan, sizeof nan);
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string damaged = good;
    d.apply(damaged);
    ASSERT_TRUE(damaged != good) << "the damage changes the file";
    ASSERT_TRUE(storage::WriteAllTextAtomic(path, damaged));
    // The key comes from the good file, so the case with an altered key is refused for the
    // mismatch.
    EXPECT_FALSE(nav::DecodeStoredTile(damaged, [&] {
      std::uint64_t key = 0;
      std::memcpy(&key, good.data() + 8, sizeof key);
      return key;
    }()));
    // Without this the mesh already in memory could be returned and the damaged file never read.
    nav::NavMesh::ForgetShared();
    auto mesh = nav::NavMesh::Shared(Field(true), kMin, kMax);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(WalkableAtCentre(*mesh));
    // Ground away from the box must still be found; an empty mesh would pass the check above too.
    EXPECT_TRUE(mesh->Nearest({15.0f, 0.0f, 15.0f}, {1.0f, 2.0f, 1.0f}));
    // Compares every byte, so it also needs the build to give the same result each time for the
    // same geometry.
    EXPECT_TRUE(Read(path) == good) << "the fresh build is stored in its place";
  }
}

}  // namespace
