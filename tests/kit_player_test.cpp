/*
 * Drives a player and robots through simulated time and compares where they end up with the
 * components' own settings, such as walkSpeed or firingDistance, where it can. An input field
 * stays set until the test clears it, so a press is raised for one frame and a hold for longer.
 * The walking case is one continuous run: its later positions build on the earlier ones.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/kit/FpsWalker.h"
#include "platform/kit/RobotController.h"

using namespace kittest;

namespace {
void RunSeconds(float seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
}  // namespace

TEST(Kit, WalkerWalksSprintsJumpsAndIsStoppedByWalls) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene, {0, 0.5f, 0});
  auto* walker = p.object->GetComponent<kit::FpsWalker>();
  RunSeconds(0.5f);
  EXPECT_TRUE(walker->grounded());
  EXPECT_NEAR(p.object->transform().position().y, 0.0f, 1e-3f) << "fell to the ground";

  p.input->moveY = 1.0f;
  RunSeconds(1.0f);
  EXPECT_NEAR(p.object->transform().position().z, walker->walkSpeed, 0.2f);
  EXPECT_FALSE(walker->sprintActive);
  p.input->sprintHold = true;
  RunSeconds(1.0f);
  EXPECT_TRUE(walker->sprintActive);
  // The position is not reset after the walk, so one second of walking and one of sprinting add
  // up.
  EXPECT_NEAR(p.object->transform().position().z, walker->walkSpeed + walker->sprintSpeed, 0.3f);
  p.input->sprintHold = false;
  p.input->moveY = 0.0f;

  p.input->jumpPress = true;
  engine::Engine::RunFrames(1);
  p.input->jumpPress = false;
  RunSeconds(0.15f);
  EXPECT_GT(p.object->transform().position().y, 0.4f);
  EXPECT_FALSE(walker->grounded());
  RunSeconds(1.0f);
  EXPECT_TRUE(walker->grounded());

  p.input->crouchHold = true;
  engine::Engine::RunFrames(1);
  EXPECT_EQ(walker->stance(), kit::Stance::Crouching);
  // The eye keeps its distance below the top of the body, so it drops with the stance, and within
  // a single frame.
  EXPECT_NEAR(p.object->transform().Find("MainCamera")->localPosition().y,
              walker->crouchingHeight - walker->eyeBelowTop, 1e-4f);
  p.input->crouchHold = false;

  engine::GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetPosition({0, 1, 16});
  wall->AddComponent<physics::BoxCollider>()->size = {10, 2, 1};
  p.input->moveY = 1.0f;
  RunSeconds(3.0f);
  // The wall is 1 deep and centred at z = 16, so its near face is at 15.5. The player's centre
  // stops one radius short of that.
  EXPECT_NEAR(p.object->transform().position().z, 15.5f - walker->radius, 0.1f) << "stopped at the wall";
}

TEST(Kit, LookAppliesSensitivityClampsPitchAndTakesASetAngle) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* look = p.object->GetComponent<kit::FpsLook>();
  look->sensitivity = 2.0f;
  engine::Engine::RunFrames(1);
  p.input->lookX = 0.1f;  // already multiplied by the frame time
  engine::Engine::RunFrames(1);
  p.input->lookX = 0.0f;
  // 0.1 of input times a sensitivity of 2 is 0.2 units, then scaled to degrees. No frame time
  // enters here, since the input already includes it.
  EXPECT_NEAR(look->horizontalAngle(), 0.1f * 2.0f * look->degreesPerUnit, 1e-3f);
  p.input->lookY = 10.0f;
  engine::Engine::RunFrames(1);
  p.input->lookY = 0.0f;
  // Positive lookY looks up and up is negative pitch, so a push this large ends at the minimum,
  // not the maximum.
  EXPECT_FLOAT_EQ(look->pitch(), look->minimumPitch);
  look->SetHorizontalAngle(-150.0f);
  EXPECT_NEAR(p.object->transform().forward().x, std::sin(glm::radians(-150.0f)), 1e-4f);

  p.body->restartInProgress = true;
  p.input->lookX = 0.1f;
  engine::Engine::RunFrames(5);
  EXPECT_FLOAT_EQ(look->horizontalAngle(), -150.0f) << "held input is ignored while restarting";
}

TEST(Kit, HuntingRobotGoesAroundAWallKeepsItsDistanceAndShoots) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene, {0, 0, 0});
  kit::Enemy* hunter = AddRobot(scene, {0, 0, 40});
  kit::Enemy* idler = AddRobot(scene, {30, 0, 30});
  engine::GameObject* wall = scene.CreateObject("Wall");
  // 6 wide and centred on x = 0, it blocks the straight line from the hunter at z = 40 to the
  // player at the origin.
  wall->transform().SetPosition({0, 1.5f, 30});
  wall->AddComponent<physics::BoxCollider>()->size = {6, 3, 0.5f};
  hunter->huntPlayer = true;
  RunSeconds(15.0f);
  const glm::vec3 at = hunter->transform().position();
  // The player stands at the origin, so the length of the robot's x and z is its distance over the
  // ground.
  const float distance = glm::length(glm::vec2(at.x, at.z));
  const float firing = hunter->GetComponent<kit::RobotController>()->firingDistance;
  EXPECT_LT(distance, firing + 1.0f) << "came through";
  EXPECT_GT(distance, firing - 1.0f) << "keeps its distance";
  EXPECT_LT(p.body->hitPoints, 100.0f) << "it shot the player";
  EXPECT_GT(p.body->hitPoints, 0.0f) << "but not perfectly";
  EXPECT_NEAR(glm::length(idler->transform().position() - glm::vec3(30, 0, 30)), 0.0f, 1e-3f);
}
