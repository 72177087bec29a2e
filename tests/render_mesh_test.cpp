// Generated geometry: every generator's mesh is well formed and faces outward; the terrain
// follows its height function; textures are the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Heightmap.h"
#include "platform/render/MeshFacing.h"
#include "platform/render/Meshes.h"
#include "platform/render/Textures.h"

namespace {

using namespace render;

// Checks generated geometry, height maps and textures by their data alone, without drawing
// anything. A table of named mesh makers feeds the broad well-formedness test, while the tests
// after it each build their own meshes and look at one property, such as winding, buried faces,
// shadow casters or the faces turned to an eye. Height maps are compared with the function they
// were sampled from, and textures with a second one made from the same seed. The tests pass
// nothing to one another, so their order does not matter.
struct Generator {
  const char* name;
  std::function<MeshRef()> make;
  // False skips the winding check alone: on a shape with hollows or an open sheet, a correct face
  // may well point towards the middle of the bounds.
  bool closedConvex;  // every face should point away from the centre
};

// The table holds functions, not finished meshes, so each mesh is made inside the test under its
// own trace name. A generator added here gets every general check with no other change.
const std::vector<Generator>& Generators() {
  using namespace meshes;
  static const std::vector<Generator> all = {
      {"Box",
       [] {
         return Box({1, 2, 3});
       },
       true},
      {"Sphere", [] { return Sphere(1.5f); }, true},
      {"Cylinder", [] { return Cylinder(0.5f, 2.0f); }, true},
      {"Capsule", [] { return Capsule(0.5f, 2.0f); }, true},
      {"Cone", [] { return Cone(1.0f, 2.0f); }, false},
      {"Plane", [] { return Plane(4, 4, 3); }, false},
      {"RobotHead", [] { return Robot(RobotPart::Head); }, false},
      {"RobotTorso", [] { return Robot(RobotPart::Torso); }, false},
      {"RobotLowerLeg", [] { return Robot(RobotPart::LowerLeg); }, false},
      {"RobotWhole", [] { return RobotWhole(); }, false},
      {"Pistol", [] { return Weapon(WeaponModel::Pistol); }, false},
      {"Rifle", [] { return Weapon(WeaponModel::Rifle); }, false},
      {"Shotgun", [] { return Weapon(WeaponModel::Shotgun); }, false},
      {"Sniper", [] { return Weapon(WeaponModel::Sniper); }, false},
      {"Minigun", [] { return Weapon(WeaponModel::Minigun); }, false},
      {"MinigunBarrels", [] { return MinigunBarrels(); }, false},
      {"RocketLauncher", [] { return Weapon(WeaponModel::RocketLauncher); }, false},
      {"SubmachineGun", [] { return Weapon(WeaponModel::SubmachineGun); }, false},
      {"Carbine", [] { return Weapon(WeaponModel::Carbine); }, false},
      {"TreeTrunk", [] { return TreeTrunk(); }, false},
      {"TreeFoliage", [] { return TreeFoliage(); }, false},
      {"PalmTrunk", [] { return PalmTrunk(); }, false},
      {"PalmFronds", [] { return PalmFronds(); }, false},
      {"Rock", [] { return Rock(1.5f, 7); }, false},
      {"Crate", [] { return Crate(); }, false},
      {"Barrel", [] { return Barrel(); }, false},
      {"Spaceship", [] { return Spaceship(); }, false},
  };
  return all;
}

TEST(RenderMeshes, EveryGeneratorMakesAWellFormedMesh) {
  for (const Generator& g : Generators()) {
    SCOPED_TRACE(g.name);
    const MeshRef m = g.make();
    // A failed ASSERT ends the whole test, so the generators after this one go unchecked in that
    // run. It has to be fatal, as the next lines dereference the mesh.
    ASSERT_TRUE(m);
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_EQ(m->indices.size() % 3, 0u);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    // Must come before the winding loop, which reads positions through these indices unchecked.
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->positions.size());
    for (const glm::vec3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    EXPECT_FALSE(m->bounds.empty());
    for (const glm::vec3& p : m->positions) {
      // The bounds must contain every vertex, give or take rounding. Nothing here fails if they
      // are too large.
      ASSERT_TRUE(glm::all(glm::lessThanEqual(m->bounds.min, p + 1e-5f)));
      ASSERT_TRUE(glm::all(glm::lessThanEqual(p, m->bounds.max + 1e-5f)));
    }
    if (!g.closedConvex) continue;
    // Outward winding: (b - a) x (c - a) points away from the middle, and agrees with the normals.
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const glm::vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                      c = m->positions[m->indices[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-8f) continue;  // degenerate sliver at a pole
      // In a convex shape the line from the middle to a face's centroid always leaves through that
      // face, so a positive dot product means the winding is outward.
      ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f - m->bounds.center()), 0.0f) << "triangle " << t / 3;
      // Only the first corner's normal is compared. On a rounded shape the three may differ, but
      // each should still lean to the outer side.
      ASSERT_GT(glm::dot(face, m->normals[m->indices[t]]), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(RenderMeshes, WeaponsHaveDistinctSilhouettes) {
  // Filled in the order of the list below and read by position further down: 0 is the pistol, 1
  // the rifle, 3 the sniper. Reordering the list changes what the last two checks compare.
  std::vector<glm::vec3> sizes;
  for (auto model :
       {meshes::WeaponModel::Pistol, meshes::WeaponModel::Rifle, meshes::WeaponModel::Shotgun,
        meshes::WeaponModel::Sniper, meshes::WeaponModel::Minigun, meshes::WeaponModel::RocketLauncher,
        meshes::WeaponModel::SubmachineGun, meshes::WeaponModel::Carbine})
    sizes.push_back(meshes::Weapon(model)->bounds.extents() * 2.0f);
  // Each pair once: eight weapons make 28 comparisons of width, height and length taken together.
  for (size_t i = 0; i < sizes.size(); ++i)
    for (size_t j = i + 1; j < sizes.size(); ++j)
      EXPECT_GT(glm::length(sizes[i] - sizes[j]), 0.03f) << i << " " << j;
  EXPECT_LT(sizes[0].z, 0.3f) << "the pistol is short";
  EXPECT_GT(sizes[3].z, sizes[1].z) << "the sniper is longer than the rifle";
}

TEST(RenderMeshes, AppendingAMirroredPartKeepsItFacingOut) {
  Mesh m;
  // Scaling x by -1 turns every triangle's winding around, so Append has to reverse it again for
  // the cross products below to point outward. The box is centred on the origin, so a face's
  // centroid serves as its outward direction.
  m.Append(*meshes::Box(glm::vec3(1)), glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                    c = m.positions[m.indices[t + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
  }
}

TEST(RenderMeshes, FacesBuriedInASolidAreDropped) {
  // A unit box with a second box beside it, either moved or sized; a solid stands where the
  // unit box is, turned about y.
  struct Case {
    const char* name;
    glm::vec3 size, at;
    float solidTurnDegrees;
    // Out of 24, as each box has 12. The unit box keeps its own 12 in every case, because faces
    // lying on the solid's surface do not count as buried.
    int trianglesLeft;
  };
  // In the second case the small box reaches x = 0.65, z = 0.05. Turned by 45 degrees that corner
  // lies at (0.65 + 0.05) / 1.414 = 0.495, just within the half size of 0.5; unturned, 0.55 and
  // beyond is already outside. In the fourth, the box spans x from 0.25 to 0.75, so only its face
  // at 0.25 is wholly inside and two triangles go.
  const Case cases[] = {
      {"wholly inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0, 12},
      {"past a face, within a turned solid's edge", {0.1f, 0.1f, 0.1f}, {0.6f, 0, 0}, 45, 12},
      {"past a face of the solid unturned", {0.1f, 0.1f, 0.1f}, {0.6f, 0, 0}, 0, 24},
      {"sticking out: the face inside goes", {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0}, 0, 22},
      {"touching: nothing goes", {1, 1, 1}, {1, 0, 0}, 0, 24},
      {"outside", {0.5f, 0.5f, 0.5f}, {3, 0, 0}, 0, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m;
    m.Append(*meshes::Box(glm::vec3(1)));
    // The red marks the second box's vertices, so the loop at the end can tell which box each
    // survivor came from.
    m.Append(*meshes::Box(c.size), glm::translate(glm::mat4(1.0f), c.at), glm::vec4(1, 0, 0, 1));
    // Takes mesh space into the solid's space, the inverse of the solid's own turn, hence the
    // minus sign.
    const glm::mat4 toSolid = glm::rotate(glm::mat4(1.0f), glm::radians(-c.solidTurnDegrees), {0, 1, 0});
    const std::uint64_t version = m.version;
    m.DropBuried({{toSolid, glm::vec3(0.5f)}});
    EXPECT_EQ(m.triangleCount(), c.trianglesLeft);
    // The version must rise even in the cases where no triangle is dropped.
    EXPECT_GT(m.version, version);
    // The vertices left are those in use, each still with its own normal, uv and colour.
    std::vector<bool> used(m.positions.size(), false);
    for (std::uint32_t i : m.indices) {
      ASSERT_LT(i, m.positions.size());
      used[i] = true;
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    for (size_t v = 0; v < m.positions.size(); ++v) {
      const bool unitBox = glm::all(glm::equal(m.colors[v], glm::vec4(1.0f)));
      // Brings either box back to a unit cube, where a vertex lies 0.5 along its face's normal.
      // For the box of size 0.1 at 0.6, the far face gives (0.65 - 0.6) / 0.1 = 0.5. A vertex
      // paired with another face's normal would usually give something else.
      const glm::vec3 local = unitBox ? m.positions[v] : (m.positions[v] - c.at) / c.size;
      EXPECT_NEAR(glm::dot(m.normals[v], local), 0.5f, 1e-5f) << "vertex " << v << " lost its own normal";
    }
  }
}

TEST(RenderMeshes, PositionsOnlyKeepsTheTrianglesWithSharedCorners) {
  const MeshRef box = meshes::Box({1, 2, 3});
  const Mesh corners = box->PositionsOnly();
  // The box's faces need separate vertices for their normals; with positions alone, those that
  // coincide merge into the eight corners.
  EXPECT_EQ(corners.vertexCount(), 8);
  EXPECT_TRUE(corners.normals.empty());
  ASSERT_EQ(corners.indices.size(), box->indices.size());
  for (size_t i = 0; i < box->indices.size(); ++i)
    EXPECT_EQ(corners.positions[corners.indices[i]], box->positions[box->indices[i]]) << "corner " << i;
  EXPECT_EQ(corners.bounds.min, box->bounds.min);
  EXPECT_EQ(corners.bounds.max, box->bounds.max);
}

TEST(RenderMeshes, RobotsCastShadowsFromPositionsAlone) {
  const MeshRef robot = meshes::RobotWhole();
  // Both coarser steps must exist, since the loops below follow the chain without checking again.
  ASSERT_TRUE(robot->lod && robot->lod->lod);
  for (const MeshRef& step : {robot, robot->lod, robot->lod->lod}) {
    SCOPED_TRACE(step->name);
    ASSERT_TRUE(step->shadowCaster);
    const Mesh& caster = *step->shadowCaster;
    EXPECT_TRUE(caster.normals.empty());
    EXPECT_LT(caster.vertexCount(), step->vertexCount() / 2);
    // The nearest robot's caster may have fewer triangles than the robot; the two coarser steps
    // are held to an exact match further down.
    EXPECT_LE(caster.triangleCount(), step->triangleCount());
    for (const glm::vec3& p : caster.positions)
      ASSERT_TRUE(glm::all(glm::lessThanEqual(step->bounds.min, p + 1e-5f)) &&
                  glm::all(glm::lessThanEqual(p, step->bounds.max + 1e-5f)));
  }
  // A distant robot's outline is all of it.
  for (const MeshRef& step : {robot->lod, robot->lod->lod}) {
    const Mesh& outline = *step->shadowCaster;
    ASSERT_EQ(outline.indices.size(), step->indices.size());
    for (size_t i = 0; i < outline.indices.size(); ++i)
      ASSERT_EQ(outline.positions[outline.indices[i]], step->positions[step->indices[i]]) << "corner " << i;
  }
}

// The triangles of `mesh` whose front side `seen` says is seen, as corner positions in order.
std::vector<glm::vec3> SeenCorners(const Mesh& mesh,
                                   const std::function<bool(const glm::vec3&, const glm::vec3&)>& seen) {
  std::vector<glm::vec3> corners;
  // Written as i + 2 < size so that an empty mesh ends the loop at once, where size - 2 would wrap
  // round to a huge unsigned number.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 &a = mesh.positions[mesh.indices[i]], &b = mesh.positions[mesh.indices[i + 1]],
                    &c = mesh.positions[mesh.indices[i + 2]];
    // The normal is left unnormalised, as the callers use only the sign of a dot product.
    if (seen(a, glm::cross(b - a, c - a))) corners.insert(corners.end(), {a, b, c});
  }
  return corners;
}

TEST(RenderMeshes, FacingPartsKeepEveryTriangleTurnedToTheEyeInItsOrder) {
  const MeshRef robot = meshes::RobotWhole();
  for (const MeshRef& mesh :
       {robot, robot->lod, robot->lod->lod, robot->shadowCaster, robot->lod->lod->shadowCaster}) {
    SCOPED_TRACE(mesh->name);
    ASSERT_TRUE(mesh->facing);
    MeshFacing& facing = *mesh->facing;
    // The groups must have been made from the mesh as it now stands, or they would describe older
    // triangles.
    EXPECT_EQ(facing.sourceVersion(), mesh->version);
    // Eyes all round, near and far, above, level with and below the head, and suns high and low.
    std::vector<glm::vec3> eyes;
    // Four distances, five heights and ten yaws (0 to 333 degrees) make 200 eyes.
    for (float distance : {3.0f, 12.0f, 45.0f, 300.0f})
      for (float height : {-2.0f, 0.4f, 1.7f, 1.86f, 9.0f})
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 37.0f)
          eyes.push_back(
              {distance * std::sin(glm::radians(yaw)), height, distance * std::cos(glm::radians(yaw))});
    int drawn = 0;
    for (const glm::vec3& eye : eyes) {
      const MeshRef& part = facing.Part(facing.FacingPoint(eye), mesh);
      auto faces = [&](const glm::vec3& a, const glm::vec3& n) { return glm::dot(n, eye - a) > 0.0f; };
      // A part may also hold faces turned away, so both sides go through the same filter: no
      // visible triangle may be missing, and the order must be unchanged.
      ASSERT_EQ(SeenCorners(*part, faces), SeenCorners(*mesh, faces))
          << eye.x << "," << eye.y << "," << eye.z;
      // A part keeps the bounds of the whole mesh rather than shrinking to its own triangles.
      EXPECT_EQ(part->bounds.min, mesh->bounds.min);
      drawn += part->triangleCount();
      const glm::vec3 towards = glm::normalize(eye);
      const MeshRef& lit = facing.Part(facing.FacingDirection(towards), mesh);
      auto sunward = [&](const glm::vec3&, const glm::vec3& n) { return glm::dot(n, towards) > 0.0f; };
      ASSERT_EQ(SeenCorners(*lit, sunward), SeenCorners(*mesh, sunward));
    }
    // Summed over all the eyes, the parts must come to less than four fifths of the whole mesh's
    // triangles. Parts chosen by sun direction are not counted.
    EXPECT_LT(drawn, static_cast<int>(eyes.size()) * mesh->triangleCount() * 4 / 5) << "most eyes see a part";
  }
  // From inside a box nothing faces the eye; every group is the whole mesh itself.
  const MeshRef box = meshes::Box({1, 2, 3});
  MeshFacing facing(*box);
  EXPECT_EQ(facing.FacingPoint({0.1f, 0.2f, 0.3f}), 0u);
  EXPECT_EQ(facing.Part(0, box)->triangleCount(), 0);
  // The eye is beyond the face at z = 1.5 but between the planes of the other two pairs, so a
  // single group bit is set.
  EXPECT_EQ(facing.FacingPoint({0, 0, 9}), 1u << 4) << "+z alone";
  // Compares pointers: asking for all groups hands back the mesh passed in, not a copy.
  EXPECT_EQ(facing.Part(MeshFacing::kAllGroups, box), box);
}

TEST(RenderMeshes, PropsCastShadowsFromTheirOwnTrianglesPositionsAlone) {
  using namespace meshes;
  const MeshRef props[] = {TreeTrunk(), TreeFoliage(), PalmTrunk(), PalmFronds(), Rock(), Crate(), Barrel()};
  for (const MeshRef& prop : props) {
    SCOPED_TRACE(prop->name);
    ASSERT_TRUE(prop->shadowCaster);
    const Mesh& caster = *prop->shadowCaster;
    EXPECT_TRUE(caster.normals.empty());
    // Strictly fewer, so each prop must have vertices that share a position and merge once normals
    // are gone.
    EXPECT_LT(caster.vertexCount(), prop->vertexCount());
    // The very triangles the prop shows, so its shadow keeps its shape.
    ASSERT_EQ(caster.indices.size(), prop->indices.size());
    for (size_t i = 0; i < caster.indices.size(); ++i)
      ASSERT_EQ(caster.positions[caster.indices[i]], prop->positions[prop->indices[i]]) << "corner " << i;
  }
}

TEST(RenderHeightmap, SamplesFollowTheFunctionAndClampOutside) {
  auto height = [](float x, float z) { return 0.5f * x + 0.25f * z; };  // a plane: bilinear is exact
  // Nine by five samples 2 apart span 16 by 8. Centred on (10, 0), the map runs from x = 2 to 18
  // and z = -4 to 4; the origin is the low corner, with z held in its y.
  const Heightmap map = Heightmap::FromFunction(height, 9, 5, 2.0f, {10, 0});
  EXPECT_FLOAT_EQ(map.origin.x, 2.0f);
  EXPECT_FLOAT_EQ(map.origin.y, -4.0f);
  for (float x : {2.0f, 3.3f, 10.0f, 17.9f})
    for (float z : {-4.0f, -1.1f, 0.0f, 4.0f})
      EXPECT_NEAR(map.HeightAt(x, z), height(x, z), 1e-4f) << x << "," << z;
  // x = -100 is read at the edge, x = 2, giving a height of 1.
  EXPECT_NEAR(map.HeightAt(-100.0f, 0.0f), height(2.0f, 0.0f), 1e-4f) << "clamped to the edge";
  EXPECT_NEAR(map.HeightAt(10.0f, 99.0f), height(10.0f, 4.0f), 1e-4f);
  const glm::vec3 n = map.NormalAt(10, 0);
  // The upward normal of a height function is (-slope in x, 1, -slope in z), here with slopes 0.5
  // and 0.25.
  EXPECT_NEAR(glm::dot(n, glm::normalize(glm::vec3(-0.5f, 1.0f, -0.25f))), 1.0f, 1e-4f);
  EXPECT_EQ(Heightmap{}.HeightAt(1, 1), 0.0f) << "an empty map is flat, not a crash";
}

TEST(RenderHeightmap, TerrainTilesCoverTheWholeGround) {
  const Heightmap map =
      Heightmap::FromFunction([](float x, float z) { return std::sin(x) * std::cos(z); }, 37, 21, 1.5f);
  const MeshRef whole = meshes::Terrain(map);
  int triangles = 0;
  Bounds covered;
  for (const MeshRef& tile : meshes::TerrainTiles(map, 8)) {
    triangles += tile->triangleCount();
    covered.Encapsulate(tile->bounds.min);
    covered.Encapsulate(tile->bounds.max);
  }
  // Equal counts catch a strip of cells lost or drawn twice where tiles meet, and the bounds below
  // catch tiles set in the wrong place.
  EXPECT_EQ(triangles, whole->triangleCount());
  // 37 by 21 samples enclose 36 by 20 cells of two triangles each, 1440 in all.
  EXPECT_EQ(whole->triangleCount(), 36 * 20 * 2);
  EXPECT_NEAR(glm::length(covered.min - whole->bounds.min), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(covered.max - whole->bounds.max), 0.0f, 1e-5f);
}

TEST(RenderTextures, SameSeedSamePixelsAndSizesAreClamped) {
  EXPECT_EQ(textures::Grass(64, 5)->rgba, textures::Grass(64, 5)->rgba);
  EXPECT_NE(textures::Grass(64, 5)->rgba, textures::Grass(64, 6)->rgba);
  EXPECT_NE(textures::Snow(64)->rgba, textures::Sand(64)->rgba);
  // Sizes are held between 4 and 2048. Without the upper limit the first call would ask for over a
  // million pixels a side.
  const TextureRef huge = textures::Rock(1 << 20), tiny = textures::Rock(-3);
  EXPECT_EQ(huge->width, 2048);
  EXPECT_EQ(tiny->width, 4);
  EXPECT_EQ(tiny->rgba.size(), 4u * 4u * 4u);
}

}  // namespace
