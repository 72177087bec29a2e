#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "kit_fixture.h"
#include "platform/engine/Debug.h"
#include "platform/kit/Navigation.h"
#include "platform/kit/RobotController.h"
#include "platform/physics/Physics.h"

using namespace kittest;

namespace {

// A solid box standing on the flat ground (centre at its middle).
void AddBlock(engine::Scene& scene, glm::vec3 center, glm::vec3 size) {
  engine::GameObject* block = scene.CreateObject("Block");
  block->transform().SetPosition(center);
  block->AddComponent<physics::BoxCollider>()->size = size;
}

// The flat ground's navigation over 60 x 60 metres around the origin.
void AddNavigation(engine::Scene& scene) {
  ASSERT_TRUE(scene.System<kit::Navigation>().AddArea({{0, 2, 0}, {30, 8, 30}}));
}

kit::RobotController* Hunter(engine::Scene& scene, glm::vec3 at, float firingDistance) {
  kit::Enemy* robot = AddRobot(scene, at);
  robot->huntPlayer = true;
  auto* brain = robot->GetComponent<kit::RobotController>();
  brain->firingDistance = firingDistance;
  brain->shotDamage = 0.0f;
  return brain;
}

bool SeesPlayer(engine::Scene& scene, const glm::vec3& robot, const glm::vec3& player) {
  const glm::vec3 eye = robot + glm::vec3(0, 1.2f, 0), line = player + glm::vec3(0, 1.2f, 0) - eye;
  return !physics::Physics::Raycast(scene, eye, glm::normalize(line), glm::length(line),
                                    kit::AllBut(kit::kEnemyLayer) & kit::AllBut(kit::kPlayerLayer));
}

}  // namespace

TEST(KitNavigation, HunterBehindAWallWalksAroundItAndStopsInSightOfThePlayer) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  AddBlock(scene, {0, 1.5f, 6}, {16, 3, 1});  // between the robot and the player
  AddNavigation(scene);
  kit::RobotController* robot = Hunter(scene, {0, 0, 12}, 6.0f);
  bool crossedTheWall = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine::Engine::RunFrames(1);
    const glm::vec3 at = robot->transform().position();
    crossedTheWall |= std::abs(at.x) < 8.0f && std::abs(at.z - 6.0f) < 0.5f;
  }
  const glm::vec3 at = robot->transform().position();
  EXPECT_TRUE(robot->onMesh());
  EXPECT_FALSE(crossedTheWall);
  EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), 6.5f);
  EXPECT_TRUE(SeesPlayer(scene, at, p.object->transform().position()));
  EXPECT_EQ(robot->replans(), 0);
}

TEST(KitNavigation, RobotsClosingInFromOppositeSidesNeverOverlapEachOtherOrThePlayer) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  AddNavigation(scene);
  // Their straight lines to the player cross; each wants to stand almost on top of the player.
  std::vector<kit::RobotController*> robots = {
      Hunter(scene, {-10, 0, 10}, 1.0f), Hunter(scene, {10, 0, 10}, 1.0f), Hunter(scene, {0, 0, -12}, 1.0f)};
  float closest = std::numeric_limits<float>::max(), closestToPlayer = closest;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    engine::Engine::RunFrames(1);
    for (std::size_t i = 0; i < robots.size(); ++i) {
      const glm::vec3 a = robots[i]->transform().position();
      closestToPlayer = std::min(closestToPlayer, glm::distance(a, p.object->transform().position()));
      for (std::size_t j = i + 1; j < robots.size(); ++j)
        closest = std::min(closest, glm::distance(a, robots[j]->transform().position()));
    }
  }
  // Two bodies of 0.45 m radius; the crowd lets them brush, never pass through.
  EXPECT_GE(closest, 0.75f);
  EXPECT_GE(closestToPlayer, 0.8f);
  EXPECT_LE(closestToPlayer, 2.0f);  // they did come close
}

TEST(KitNavigation, RobotsDrawnAtOneSpawnPointPartEvenWhileStandingGround) {
  engine::Scene& scene = FlatGround();
  AddPlayer(scene);
  AddNavigation(scene);
  std::vector<kit::Enemy*> robots;
  for (int i = 0; i < 3; ++i) {
    robots.push_back(AddRobot(scene, {20, 0, 20}));
    engine::Engine::RunFrames(5);
  }
  engine::Engine::RunFrames(120);
  for (std::size_t i = 0; i < robots.size(); ++i)
    for (std::size_t j = i + 1; j < robots.size(); ++j)
      EXPECT_GE(glm::distance(robots[i]->transform().position(), robots[j]->transform().position()), 0.75f);
  for (kit::Enemy* robot : robots)
    EXPECT_LT(glm::distance(robot->transform().position(), glm::vec3(20, 0, 20)), 2.0f);  // still near it
}

TEST(KitNavigation, SpawnNearTheMeshIsMovedOntoItAndOneFarOffIsRefusedWithALogLine) {
  engine::Scene& scene = FlatGround();
  AddPlayer(scene);
  AddBlock(scene, {0, 3, 10}, {4, 6, 4});  // its top is out of reach
  AddNavigation(scene);
  engine::LogCapture log;
  kit::Enemy* inBlock = AddRobot(scene, {0, 0, 10});  // inside the block: moved to the ground beside it
  kit::Enemy* farOff = AddRobot(scene, {0, 0, 60});   // beyond the area
  engine::Engine::RunFrames(2);
  const glm::vec3 moved = inBlock->transform().position();
  EXPECT_TRUE(inBlock->GetComponent<kit::RobotController>()->onMesh());
  EXPECT_TRUE(std::abs(moved.x) >= 2.0f || std::abs(moved.z - 10.0f) >= 2.0f)
      << moved.x << " " << moved.y << " " << moved.z;
  EXPECT_FALSE(farOff->GetComponent<kit::RobotController>()->onMesh());
  EXPECT_EQ(farOff->transform().position(), glm::vec3(0, 0, 60));
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& line) {
    return line.text.find("off the navigation mesh") != std::string::npos;
  }));
}

TEST(KitNavigation, HunterOnALedgeWithNoWayDownPlansAgainAndShootsFromTheEdge) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  AddBlock(scene, {0, 1.5f, 11}, {8, 3, 8});  // a platform 3 m high, no ramp
  AddNavigation(scene);
  kit::RobotController* robot = Hunter(scene, {0, 3, 14}, 10.0f);
  robot->shotDamage = 1.0f;
  const float health = p.body->hitPoints;
  engine::Engine::RunFrames(60 * 12);
  const glm::vec3 at = robot->transform().position();
  EXPECT_GE(robot->replans(), 1);
  EXPECT_NEAR(at.y, 3.0f, 0.3f);                         // still on top
  EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), 10.0f);  // came toward the edge facing the player
  EXPECT_TRUE(SeesPlayer(scene, at, p.object->transform().position()));
  EXPECT_LT(p.body->hitPoints, health);
}

// A hunter drawn at a spawn point where idle robots already stand, with a crate at its back: the
// idle robots fill its way out, and they only stand aside when pressed. It gets out whether the
// player stands still or paces to and fro, each step far enough to send the hunter a new way (a
// player on the move must not keep a penned robot from noticing it is stuck).
TEST(KitNavigation, HunterPennedInByIdleRobotsAgainstAPropPushesThroughThem) {
  for (const bool pacing : {false, true}) {
    engine::Scene& scene = FlatGround();
    Player p = AddPlayer(scene);
    AddBlock(scene, {0, 0.7f, 14.2f}, {8, 1.4f, 1.4f});  // right behind the hunter
    AddNavigation(scene);
    // Two rows of idle robots in a half ring facing the player, shoulder to shoulder.
    for (float ring : {1.4f, 2.3f}) {
      const int count = static_cast<int>(3.14159265f * ring / 0.92f) + 1;
      for (int i = 0; i < count; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(count - 1);
        AddRobot(scene, {ring * std::cos(a), 0, 13.0f - ring * std::sin(a)});
      }
    }
    engine::Engine::RunFrames(60);  // the pack settles
    kit::RobotController* robot = Hunter(scene, {0, 0, 13.0f}, 6.0f);
    for (int frame = 0; frame < 60 * 15; ++frame) {
      if (pacing && frame % 40 == 0)
        p.object->transform().SetPosition({frame % 80 == 0 ? -1.5f : 1.5f, 0.0f, 0.0f});
      engine::Engine::RunFrames(1);
    }
    const glm::vec3 at = robot->transform().position(), player = p.object->transform().position();
    EXPECT_LE(glm::length(glm::vec2(at.x - player.x, at.z - player.z)), 6.5f)
        << (pacing ? "pacing: " : "still: ") << at.x << " " << at.z;
    EXPECT_TRUE(SeesPlayer(scene, at, player)) << (pacing ? "pacing" : "still");
  }
}
