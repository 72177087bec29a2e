// Spawning, the kill objective and headshots on the real scene; the spawner's bounds on a small
// scene of its own.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "level/HeadShot.h"
#include "level/LevelHooks.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scenes/GameplayMap.h"
#include "world/InBounds.h"

// Checks robot spawning, the kill count and headshots in a running level, then isolates the
// spawner on a bare scene whose area, enemy total and in-bounds points each test picks. The
// real-scene tests start a level, close the mission box so that play begins, and let simulated
// time pass before they look at the robots. The bare-scene tests save the level record first and
// load the scene after it, and judge the spawn loop by the lines it logs as well as by the robots
// it leaves.
TEST_F(GamePlayTest, SpawnerMakesTheLevelsCountOnePerSecond) {
  StartLevel(6, 5, 1);
  CloseMission();
  // With one robot a second, 2.5 s falls midway between the second and the third, so a frame more
  // or less cannot change the count.
  Play(2.5f);
  EXPECT_EQ(Robots().size(), 2u);
  Play(10.0f);
  EXPECT_EQ(Robots().size(), 5u);  // and no more
  for (kit::Enemy* robot : Robots()) {
    const glm::vec3 at = robot->transform().position();
    EXPECT_TRUE(scenes::GameplayMap::Get().jungle().Contains(at)) << at.x << " " << at.z;
  }
}

TEST_F(GamePlayTest, FifthKillOfFiveShowsFiveOfFiveAndWinsOnce) {
  StartLevel(3, 5, 2);
  CloseMission();
  Play(6.0f);
  ASSERT_EQ(Robots().size(), 5u);
  for (kit::Enemy* robot : Robots()) Kill(*robot);
  EXPECT_EQ(gm().EnemiesKilledText->text(), "5 / 5");
  EXPECT_TRUE(gm().EnemyRobotKilledMsg->activeSelf());
  // Robots hunt the player one more per death.
  engine::Engine::RunFrames(1);
  // An extra robot dying after the objective schedules the victory again; one dialog shows.
  engine::GameObject* extra =
      engine::SceneManager::GetActiveScene()->Instantiate(gm().enemyPrefabs[0], {70, 0, 5});
  engine::Engine::RunFrames(1);
  Kill(*extra->GetComponent<kit::Enemy>());
  // The victory comes 2.8 s after the deciding kill, so the dialog must still be closed at 2.7 s
  // and open by 3.0 s.
  Play(2.7f);
  EXPECT_FALSE(ui().WinDialogue->activeSelf());
  Play(0.3f);
  EXPECT_TRUE(ui().WinDialogue->activeSelf());
  Play(1.0f);
  EXPECT_EQ(Reported("Level 3 Won"), 1);
  // The count is not capped at the objective: six deaths stand against a total of five.
  EXPECT_EQ(gm().enemiesKilled, 6);
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

TEST_F(GamePlayTest, EachDeathSetsOneMoreRobotHunting) {
  StartLevel(8, 6, 2);
  CloseMission();
  Play(7.0f);
  auto hunting = [] {
    const auto robots = Robots();
    return std::count_if(robots.begin(), robots.end(), [](kit::Enemy* r) { return r->huntPlayer; });
  };
  EXPECT_EQ(hunting(), 0);  // the level data came before any robot stood on the map
  Kill(*Robots().back());
  EXPECT_EQ(hunting(), 1);
  Kill(*Robots().back());
  EXPECT_EQ(hunting(), 2);
}

TEST_F(GamePlayTest, HeadCountsOnceAndOnlyForThePlayersHits) {
  StartLevel(4, 2, 1);
  CloseMission();
  Play(3.0f);
  auto robots = Robots();
  ASSERT_EQ(robots.size(), 2u);
  auto headOf = [](kit::Enemy* r) {
    return r->transform().Find("Head")->gameObject().GetComponent<kit::BodyPart>();
  };
  ASSERT_NE(headOf(robots[0])->GetComponent<HeadShot>(), nullptr);
  // The second damage field marks a hit as the player's; the same one-point hit counts only when
  // it is true.
  headOf(robots[0])->ApplyDamage({1.0f, false});  // not the player's
  EXPECT_EQ(gm().NoOfHeadShots, 0);
  headOf(robots[0])->ApplyDamage({1.0f, true});
  headOf(robots[0])->ApplyDamage({1.0f, true});
  EXPECT_EQ(gm().NoOfHeadShots, 1);
  headOf(robots[1])->ApplyDamage({10000.0f, true});  // a killing headshot counts both
  EXPECT_EQ(gm().NoOfHeadShots, 2);
  EXPECT_EQ(gm().NoOfHeadShotsText->text(), "2");
  // Only the second robot died, as the one-point hits left the first alive.
  EXPECT_EQ(gm().enemiesKilled, 1);
}

// A level controller alone with spawn points whose bounds the test chooses.
class SpawnerTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    engine::Debug::SetEcho(false);
    engine::Engine::Reset();
    // The time scale is a static, and a won dialog sets it to 0, at which the spawner's seconds
    // would not pass.
    engine::Time::timeScale = 1.0f;
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Debug::SetEcho(true);
    TempDataDirTest::TearDown();
  }
  // Saves area and enemy total before loading, so that the new GameManager starts from them. One
  // spawn point is made per entry of `inside`, 10 units apart along x. Only the jungle list is
  // filled, so callers pass area 1.
  GameManager& Level(int area, int enemies, std::vector<bool> inside) {
    MyGameManager::Instance().CurrentLevel = 5;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    SaveData::Instance->EnvironmentIndex = area;
    SaveData::Instance->TotalNoOfEnemies = enemies;
    SaveLoad::SaveProgress();
    engine::SceneManager::LoadImmediately("Spawner", [inside](engine::Scene& s) {
      auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->enemyPrefabs = {{"Robot", [](engine::GameObject& r) { r.AddComponent<kit::Enemy>(); }}};
      for (std::size_t i = 0; i < inside.size(); ++i) {
        engine::GameObject* point = s.CreateObject("Spawn" + std::to_string(i));
        point->transform().SetPosition({10.0f * i, 0, 0});
        auto* pad = point->AddComponent<physics::BoxCollider>();
        // InBounds gets the point's own transform to test against this box. A centre at zero puts
        // the point inside; a centre 50 units off along z leaves it outside.
        pad->center = inside[i] ? glm::vec3(0.0f) : glm::vec3(0, 0, 50);
        point->AddComponent<InBounds>()->m_NewTransform = &point->transform();
        gm->jungleEnemySpawnPoints.push_back(&point->transform());
      }
    });
    return *GameManager::instance;
  }
};

TEST_F(SpawnerTest, OutOfBoundsDrawsAreLostPasses) {
  Level(1, 3, {false, false, false});
  engine::LogCapture log;
  // At 60 frames a second this is five one-second passes and five frames of margin. Each pass
  // draws an outside point and uses up its second without a robot.
  engine::Engine::RunFrames(5 * 60 + 5);
  EXPECT_TRUE(engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>().empty());
  EXPECT_EQ(log.Count("While Ran after yield"), 5);
  EXPECT_EQ(log.Count("Its  Running Jungle"), 0);
}

TEST_F(SpawnerTest, MixedBoundsSpawnOnlyInsideAndAtMostOnePerSecond) {
  Level(1, 4, {true, false});
  engine::LogCapture log;
  engine::Engine::RunFrames(30 * 60);
  const auto robots = engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>();
  EXPECT_EQ(robots.size(), 4u);
  // Spawn0, the only inside point, stands at the origin; a robot from Spawn1 would be at x = 10.
  for (kit::Enemy* robot : robots) EXPECT_EQ(robot->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(log.Count("Its  Running Jungle"), 4);
  EXPECT_GT(log.Count("While Ran after yield"), 4);  // the draws of the outside point were lost
}

TEST_F(SpawnerTest, NoEnemiesToSpawnEndsAtOnceAndTheFirstDeathWins) {
  GameManager& gm = Level(1, 0, {true});
  engine::LogCapture log;
  engine::Engine::RunFrames(3 * 60);
  EXPECT_EQ(log.Count("While Ran before yield"), 0);
  gm.OnEnemyDie();
  EXPECT_FALSE(gm.IsInvoking(&GameManager::VictoryAnimation)) << "a kill before play began waits for it";
  // The early death has already met the total of 0, but the victory is scheduled only once play
  // has started and a frame has run.
  gm.StartLevel();
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(gm.IsInvoking(&GameManager::VictoryAnimation));
}

static engine::Routine NoDialog() { co_return; }

TEST_F(SpawnerTest, ObjectivesAdvanceAndTheLastOneWins) {
  GameManager& gm = Level(1, 0, {});
  engine::Scene& s = *engine::SceneManager::GetActiveScene();
  std::vector<std::pair<bool, float>> outcomes;  // won, delay
  // Replaces the dialog hook with a recorder, so the win shows up as a pair of result and delay
  // without any UI in the scene.
  s.System<LevelHooks>().gameOverUI = [&](bool won, float delay) {
    outcomes.emplace_back(won, delay);
    return NoDialog();
  };
  for (int i = 0; i < 3; ++i) gm.levelObj.push_back(s.CreateObject("Objective" + std::to_string(i)));
  gm.UpdateObjective();
  EXPECT_FALSE(gm.levelObj[0]->activeSelf());
  EXPECT_EQ(gm.activeObjective, gm.levelObj[1]);
  gm.UpdateObjective();
  EXPECT_EQ(gm.activeObjective, gm.levelObj[2]);
  EXPECT_TRUE(outcomes.empty());
  // With three objectives, two calls move on to the second and the third; this one finds no next
  // objective and reports the win.
  gm.UpdateObjective();
  EXPECT_EQ(outcomes, (std::vector<std::pair<bool, float>>{{true, 2.0f}})) << "the won dialog, 2 s on";
}
