// The robots' navigation in the real gameplay scene: every spawn point in a play area stands on
// the mesh, and hunting robots from the far spawn points come to where they can shoot the player.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Navigation.h"
#include "platform/kit/RobotController.h"
#include "platform/physics/Physics.h"
#include "scenes/GameplayMap.h"

TEST_F(GamePlayTest, SpawnPointsInTheAreasStandOnTheMeshAndHuntersReachAShootingSpot) {
  StartLevel(6, 4, 1);
  CloseMission();
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::Navigation* navigation = kit::NavigationOf(scene);
  ASSERT_NE(navigation, nullptr);
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  for (engine::Transform* spawn : gm().jungleEnemySpawnPoints) {
    const glm::vec3 at = spawn->position();
    if (!map.jungle().Contains(at)) continue;
    const auto onMesh = navigation->Snap(at);
    ASSERT_TRUE(onMesh) << spawn->gameObject().name();
    EXPECT_LT(glm::distance(*onMesh, at), 0.3f) << spawn->gameObject().name();
  }

  // A hunter from each in-area spawn point; the player stands still at its spawn.
  const glm::vec3 player = gm().player->transform().position();
  std::vector<kit::RobotController*> hunters;
  for (engine::Transform* spawn : gm().jungleEnemySpawnPoints) {
    if (!map.jungle().Contains(spawn->position())) continue;
    engine::GameObject* robot = scene.Instantiate(gm().enemyPrefabs[0], spawn->position());
    robot->GetComponent<kit::Enemy>()->huntPlayer = true;
    auto* brain = robot->GetComponent<kit::RobotController>();
    brain->shotDamage = 0.0f;
    hunters.push_back(brain);
  }
  ASSERT_GE(hunters.size(), 6u);
  Play(45.0f);
  for (kit::RobotController* hunter : hunters) {
    const glm::vec3 at = hunter->transform().position();
    const glm::vec3 eye = at + glm::vec3(0, 1.2f, 0), line = player + glm::vec3(0, 1.2f, 0) - eye;
    const bool seen =
        !physics::Physics::Raycast(scene, eye, glm::normalize(line), glm::length(line),
                                   kit::AllBut(kit::kEnemyLayer) & kit::AllBut(kit::kPlayerLayer));
    EXPECT_TRUE(hunter->onMesh());
    EXPECT_LE(glm::length(glm::vec2(at.x - player.x, at.z - player.z)), hunter->firingDistance + 0.5f);
    EXPECT_TRUE(seen) << at.x << " " << at.z;
  }
}
