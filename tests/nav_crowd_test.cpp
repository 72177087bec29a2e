#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/nav/Crowd.h"
#include "platform/nav/NavMesh.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Flat ground 40 x 40 metres around the origin.
std::shared_ptr<nav::NavMesh> FlatGround() {
  nav::Geometry ground;
  ground.AddHeightfield(-20.0f, -20.0f, 8, 8, 5.0f, [](float, float) { return 0.0f; });
  return nav::NavMesh::Build(ground, {-20, -1, -20}, {20, 1, 20});
}

nav::AgentParams Body() {
  nav::AgentParams body;
  body.radius = 0.45f;
  return body;
}

// A robot that has stood still long enough to rest is still in the way: one sent through its
// spot neither passes through it nor is stopped by it, whether it comes at once or only after
// the crowd has stood idle for a while.
TEST(NavCrowd, AnAgentAtRestIsWalkedAroundOrPushedAsideNeverWalkedThrough) {
  for (int idleSteps : {0, 1, 120}) {
    SCOPED_TRACE(idleSteps);
    const std::shared_ptr<nav::NavMesh> mesh = FlatGround();
    ASSERT_TRUE(mesh);
    nav::Crowd crowd(mesh, 8, 1.0f);
    const int still = crowd.Add({0, 0, 0}, Body());
    for (int i = 0; i < idleSteps; ++i) crowd.Update(kStep);
    const int walker = crowd.Add({-6, 0, 0.05f}, Body());
    ASSERT_GE(still, 0);
    ASSERT_GE(walker, 0);
    const auto goal = mesh->Nearest({6, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(goal);
    crowd.SetTarget(walker, *goal);
    float closest = 100.0f;
    for (int i = 0; i < 360; ++i) {
      crowd.Update(kStep);
      closest = std::min(closest, glm::distance(crowd.Position(still), crowd.Position(walker)));
    }
    EXPECT_GE(closest, 0.75f);
    EXPECT_LT(glm::distance(crowd.Position(walker), goal->position), 0.5f);
  }
}

// The player stands in the crowd as a body moved by hand, which steers round no one: a robot at
// rest where the player walks is pushed out of the way, on either side of the map's origin.
TEST(NavCrowd, ABodyMovedByHandPushesAnAgentAtRestAside) {
  for (float across : {0.0f, -0.5f, 7.0f}) {
    SCOPED_TRACE(across);
    const std::shared_ptr<nav::NavMesh> mesh = FlatGround();
    ASSERT_TRUE(mesh);
    nav::Crowd crowd(mesh, 8, 1.0f);
    const int still = crowd.Add({across, 0, 0}, Body());
    nav::AgentParams hand = Body();
    hand.maxSpeed = 0.0f;
    hand.separationWeight = 0.0f;
    hand.avoidOthers = false;
    const int player = crowd.Add({across - 4.0f, 0, 0.1f}, hand);
    ASSERT_GE(still, 0);
    ASSERT_GE(player, 0);
    for (int i = 0; i < 60; ++i) crowd.Update(kStep);  // long enough to come to rest
    float closest = 100.0f;
    for (int i = 0; i <= 240; ++i) {
      const auto at =
          mesh->Nearest({across - 4.0f + 8.0f * static_cast<float>(i) / 240.0f, 0, 0.1f}, {1, 1, 1});
      ASSERT_TRUE(at);
      crowd.Teleport(player, *at);
      crowd.Update(kStep);
      if (i > 0) closest = std::min(closest, glm::distance(crowd.Position(still), at->position));
    }
    EXPECT_GE(closest, 0.6f);
  }
}

}  // namespace
