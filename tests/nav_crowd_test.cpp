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

}  // namespace
