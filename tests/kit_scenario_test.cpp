/*
 * Plays a whole fight through the input fields: each frame takes the first living robot in the
 * list, measures how far the view is off it, feeds in a limited turn and fires only when nearly on
 * target. The loop ends at the third death or after 30 seconds of frames, and two more seconds
 * show that no death is reported twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit_fixture.h"

using namespace kittest;

// A player and three robots on flat ground; the script turns toward each robot in turn and fires
// until all three are dead.
TEST(KitScenario, ScriptedPlayerShootsThreeRobotsAndTheDeathHookFiresThreeTimes) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  p.weapons->firstWeapon = 7;  // automatic carbine
  // Refs, because a dead robot is later removed from the scene; the loop tests the Ref before it
  // reads the robot.
  std::vector<engine::Ref<kit::Enemy>> robots = {AddRobot(scene, {-8, 0, 15}), AddRobot(scene, {0, 0, 20}),
                                                 AddRobot(scene, {9, 0, 14}, kit::RobotKind::Brute())};
  int deaths = 0;
  scene.System<kit::KitHooks>().onEnemyDeath = [&](kit::Enemy& e) {
    ++deaths;
    EXPECT_TRUE(e.dead());
  };
  auto* look = p.object->GetComponent<kit::FpsLook>();
  const glm::vec3 eye(0, 1.65f, 0);
  const float unitDegrees = look->sensitivity * look->degreesPerUnit;

  for (int frame = 0; frame < 60 * 30 && deaths < 3; ++frame) {
    kit::Enemy* target = nullptr;
    for (auto& r : robots)
      if (r && !r->dead()) {
        target = r.get();
        break;
      }
    p.input->firePress = false;
    p.input->lookX = p.input->lookY = 0.0f;
    if (target) {
      const glm::vec3 aim = target->transform().Find("Body")->position() - eye;
      const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
      const float pitch = -glm::degrees(std::atan2(aim.y, glm::length(glm::vec2(aim.x, aim.z))));
      // Takes the short way round: from -170 to 170 degrees the plain difference is 340, which
      // becomes -20.
      const float dYaw = std::remainder(yaw - look->horizontalAngle(), 360.0f);
      const float dPitch = pitch - look->pitch();
      // Turn at most 6 degrees a frame, like a thumb on the stick.
      p.input->lookX = std::clamp(dYaw, -6.0f, 6.0f) / unitDegrees;
      // Negated because positive lookY lowers the pitch.
      p.input->lookY = -std::clamp(dPitch, -6.0f, 6.0f) / unitDegrees;
      p.input->firePress = std::abs(dYaw) < 1.5f && std::abs(dPitch) < 1.5f;
    }
    engine::Engine::RunFrames(1);
  }
  EXPECT_EQ(deaths, 3);
  engine::Engine::RunFrames(120);
  EXPECT_EQ(deaths, 3);
  EXPECT_TRUE(scene.FindObjectsOfType<kit::Enemy>().empty());
  EXPECT_FALSE(p.body->dead());
}
