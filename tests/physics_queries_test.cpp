/*
 * Checks collider bounds and the scene queries: rays, sphere and capsule sweeps, and overlaps.
 * Tests place colliders in an emptied scene and mostly query at once, without running a frame;
 * only the test of moved and destroyed colliders steps the engine in between. Expected distances
 * follow from box faces lying half a unit from the centre when no size is set.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using physics::Physics;

namespace {

engine::Scene& EmptyScene() {
  engine::Engine::Reset();
  return engine::SceneManager::LoadImmediately("Physics", [](engine::Scene&) {});
}

// Sets position and layer before adding the collider, so the component joins an object that is
// already in place. The returned pointer is for further setup and for comparing with a hit.
template <class C>
C* Place(engine::Scene& scene, const char* name, glm::vec3 position, int layer = 0) {
  engine::GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition(position);
  o->layer = layer;
  return o->AddComponent<C>();
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Physics, BoundsFollowShapeRotationAndScale) {
  engine::Scene& scene = EmptyScene();
  auto* box = Place<physics::BoxCollider>(scene, "Box", {1, 2, 3});
  box->size = {2, 1, 4};
  box->transform().SetEulerAngles({0, 90, 0});
  ExpectNear(box->bounds().center, {1, 2, 3});
  // Extents are half sizes. The quarter turn swaps X and Z, so half of {2, 1, 4} becomes {2, 0.5,
  // 1}.
  ExpectNear(box->bounds().extents, {2, 0.5f, 1});

  auto* sphere = Place<physics::SphereCollider>(scene, "Sphere", {0, 0, 0});
  sphere->radius = 0.5f;
  sphere->center = {0, 1, 0};
  sphere->transform().SetLocalScale(glm::vec3(2.0f));
  // Scale applies to the local centre as well as the radius: 1 x 2 lifts the centre to 2, and 0.5
  // x 2 gives a radius of 1.
  ExpectNear(sphere->bounds().center, {0, 2, 0});
  ExpectNear(sphere->bounds().extents, {1, 1, 1});

  auto* capsule = Place<physics::CapsuleCollider>(scene, "Capsule", {0, 0, 0});
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // The capsule's height includes its round ends, so 1.8 gives a half height of 0.9 with no radius
  // added.
  ExpectNear(capsule->bounds().extents, {0.3f, 0.9f, 0.3f});

  auto* terrain = Place<physics::TerrainCollider>(scene, "Terrain", {-5, 0, -5});
  terrain->size = {10, 4, 10};
  terrain->heights = {0, 0, 0, 0.5f};
  // A terrain's position is its low corner, not its centre. Heights are fractions of size.y, so
  // the highest sample, 0.5, reaches 0.5 x 4 = 2.
  ExpectNear(terrain->bounds().min(), {-5, 0, -5});
  ExpectNear(terrain->bounds().max(), {5, 2, 5});
}

TEST(Physics, BoundsContainPointsOnTheirFaces) {
  // The pair is centre and half size. Read as min and max, it would leave out the point at x = -1
  // that is expected inside.
  const physics::Bounds b{{0, 0, 0}, {1, 1, 1}};
  struct Case {
    glm::vec3 point;
    bool inside;
  } cases[] = {{{0, 0, 0}, true},
               {{1, 1, 1}, true},
               {{-1, 0, 0.5f}, true},
               {{1.001f, 0, 0}, false},
               {{0, -1.5f, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(Physics, RaycastReturnsNearestColliderPointNormalAndDistance) {
  engine::Scene& scene = EmptyScene();
  auto* near = Place<physics::BoxCollider>(scene, "Near", {0, 0, 5});
  Place<physics::BoxCollider>(scene, "Far", {0, 0, 10});
  // The direction has length 2, yet the distance must come back as 4.5 and not 2.25: it is
  // measured in world units, whatever the direction's length.
  auto hit = Physics::Raycast(scene, {0, 0, 0}, {0, 0, 2}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  ExpectNear(hit->point, {0, 0, 4.5f});
  ExpectNear(hit->normal, {0, 0, -1});
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 4.0f)) << "beyond reach";
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 0}, 100.0f)) << "no direction";

  auto all = Physics::RaycastAll(scene, {0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_EQ(all.size(), 2u);
  // Hits are expected nearest first, although this test creates the boxes in that same order.
  EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
  EXPECT_EQ(all[1].collider->gameObject().name(), "Far");
}

TEST(Physics, RaysSkipMaskedLayersAndTriggersUnlessAsked) {
  engine::Scene& scene = EmptyScene();
  auto* shooter = Place<physics::CapsuleCollider>(scene, "Shooter", {0, 0, 1.5f}, 8);
  auto* trigger = Place<physics::BoxCollider>(scene, "Trigger", {0, 0, 3});
  trigger->isTrigger = true;
  auto* wall = Place<physics::BoxCollider>(scene, "Wall", {0, 0, 6});
  // Everything but layer 8, where only the shooter stands; the trigger and the wall keep the
  // default layer 0.
  const physics::LayerMask notShooter = physics::kAllLayers & ~physics::LayerBit(8);

  EXPECT_EQ(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 50)->collider, shooter);
  // Starting at the capsule's centre, the ray ignores that capsule, then passes the trigger at z =
  // 3 because triggers are skipped by default.
  EXPECT_EQ(Physics::Raycast(scene, {0, 0, 1.5f}, {0, 0, 1}, 50)->collider, wall)
      << "a ray leaves its start's shape";
  EXPECT_EQ(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 50, notShooter)->collider, wall);
  // The last argument lets triggers count, so the nearer one at z = 3 wins over the wall at 6.
  EXPECT_EQ(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 50, notShooter, true)->collider, trigger);
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 50, physics::LayerBit(3)));
}

TEST(Physics, RaycastHitsTerrainWhereItsSurfaceIs) {
  engine::Scene& scene = EmptyScene();
  auto* terrain = Place<physics::TerrainCollider>(scene, "Terrain", {0, 0, 0});
  terrain->samplesX = terrain->samplesZ = 3;
  terrain->size = {20, 10, 20};
  // Three samples across 20 units stand 10 apart, at heights 0, 2 and 4. At x = 12.5 the surface
  // is a quarter of the way from 2 to 4, so 2.5, matching 4 x 12.5 / 20.
  terrain->heights = {0, 0.2f, 0.4f, 0, 0.2f, 0.4f, 0, 0.2f, 0.4f};  // a slope rising along X
  for (float x : {1.0f, 5.0f, 12.5f, 19.0f}) {
    auto hit = Physics::Raycast(scene, {x, 50, 7}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(hit) << x;
    EXPECT_NEAR(hit->point.y, 4.0f * x / 20.0f, 1e-2f) << x;
    EXPECT_NEAR(terrain->SampleHeight(x, 7), hit->point.y, 1e-2f) << x;
  }
  EXPECT_FALSE(Physics::Raycast(scene, {30, 50, 7}, {0, -1, 0}, 100.0f)) << "off the terrain";
}

TEST(Physics, StaticCollidersFollowTheirTransformAndLeaveWhenDisabledOrDestroyed) {
  engine::Scene& scene = EmptyScene();
  auto* box = Place<physics::BoxCollider>(scene, "Box", {0, 0, 5});
  // Lets the world run with the box at its first place, so the move that follows tests an update
  // and not the initial placement.
  engine::Engine::RunFrames(2);
  box->transform().SetPosition({10, 0, 5});
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {0, 0, 1}, 50));
  EXPECT_TRUE(Physics::Raycast(scene, {10, 0, 0}, {0, 0, 1}, 50));

  box->SetEnabled(false);
  // Disabling and enabling must show in the very next query, with no frame run in between.
  // Destruction below is given one frame to take effect.
  EXPECT_FALSE(Physics::Raycast(scene, {10, 0, 0}, {0, 0, 1}, 50));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(scene, {10, 0, 0}, {0, 0, 1}, 50));

  scene.Destroy(&box->gameObject());
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(Physics::Raycast(scene, {10, 0, 0}, {0, 0, 1}, 50));
  // A missed ray alone could mean the box was merely skipped; the count shows that the world no
  // longer holds it.
  EXPECT_EQ(scene.System<physics::PhysicsWorld>().colliderCount(), 0);
}

TEST(Physics, SweepsStopAtFacingSurfacesOnly) {
  engine::Scene& scene = EmptyScene();
  Place<physics::BoxCollider>(scene, "Wall", {0, 1, 5});
  auto hit = Physics::SphereCast(scene, {0, 1, 0}, 0.5f, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  // Distance is how far the centre travels. The wall's face is at z = 4.5, so a radius of 0.5
  // stops at 4.0 and the capsule's 0.3 at 4.2.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-2f);
  auto capsule = Physics::CapsuleCast(scene, {0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(capsule);
  EXPECT_NEAR(capsule->distance, 4.2f, 1e-2f);
  // Touching the wall and moving away from it is not blocked.
  EXPECT_FALSE(Physics::SphereCast(scene, {0, 1, 4.0f}, 0.5f, {0, 0, -1}, 3.0f));

  // From z = 4.2 the sphere reaches 4.7, past the face at 4.5. From z = 2 it reaches only 2.5, and
  // the result is empty.
  auto around = Physics::OverlapSphere(scene, {0, 1, 4.2f}, 0.5f);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]->gameObject().name(), "Wall");
  EXPECT_TRUE(Physics::OverlapSphere(scene, {0, 1, 2.0f}, 0.5f).empty());
}
