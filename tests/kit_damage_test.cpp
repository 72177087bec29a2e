/*
 * Checks how damage travels through the kit: a hit on a body part goes on to its enemy, calling a
 * head marker and the scene's KitHooks on the way, while the player's body reports its own damage.
 * Tests put lambdas on the hooks to record what was called and when. Damage and hooks run at once
 * inside ApplyDamage, but removing dead objects takes further frames, so tests tick before they
 * check for removal.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/engine/Debug.h"

using namespace kittest;

TEST(Kit, DeathHookFiresOncePerEnemyAfterItsOwnDeathHandling) {
  engine::Scene& scene = FlatGround();
  kit::Enemy* robot = AddRobot(scene, {0, 0, 10});
  int calls = 0;
  bool handledFirst = false;
  scene.System<kit::KitHooks>().onEnemyDeath = [&](kit::Enemy& e) {
    // Looks at the scene from inside the hook: by then the robot must be marked dead, be inactive
    // and have its wreck in place.
    ++calls;
    handledFirst = e.dead() && !e.gameObject().activeSelf() && scene.Find("Trooper Wreck") != nullptr;
  };
  engine::Engine::RunFrames(1);
  // Fetched before the kill, because death hands the robot's body over to the wreck and a lookup
  // under the robot would no longer find it.
  auto* torso = robot->transform().Find("Body")->gameObject().GetComponent<kit::BodyPart>();
  for (int i = 0; i < 3; ++i) torso->ApplyDamage({60.0f, true});  // two of them land on a dead robot
  // Damage given straight to the enemy skips the body parts, so this checks that the enemy itself
  // ignores hits once dead.
  robot->ApplyDamage({500.0f, false});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(handledFirst);
  engine::Engine::RunFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(scene.FindObjectsOfType<kit::Enemy>().empty()) << "the robot is removed";
}

// The marker is called only when the hit is the player's, the struck part carries a marker, and
// that marker has not yet counted. Each hit below breaks one of these conditions, except the
// third, which meets them all.
TEST(Kit, HeadHitComesBeforeDamageOnlyForThePlayerAndOnlyOnAMarkedPart) {
  engine::Scene& scene = FlatGround();
  kit::Enemy* robot = AddRobot(scene, {0, 0, 10});
  auto* head = robot->transform().Find("Head")->gameObject().AddComponent<HeadMarker>();
  engine::Engine::RunFrames(1);
  auto part = [&](const char* name) {
    return robot->transform().Find(name)->gameObject().GetComponent<kit::BodyPart>();
  };

  part("Head")->ApplyDamage({10.0f, false});  // another robot's shot
  part("Body")->ApplyDamage({10.0f, true});   // the player, but not the head
  EXPECT_TRUE(head->hitPointsWhenCalled.empty());
  // Read after the first two hits, so that the comparison below covers the third hit alone.
  const float before = robot->hitPoints;
  part("Head")->ApplyDamage({10.0f, true});
  ASSERT_EQ(head->hitPointsWhenCalled.size(), 1u);
  EXPECT_FLOAT_EQ(head->hitPointsWhenCalled[0], before) << "called before the damage";
  EXPECT_FLOAT_EQ(robot->hitPoints, before - 10.0f * part("Head")->damageMultiplier);
  part("Head")->ApplyDamage({10.0f, true});
  EXPECT_EQ(head->hitPointsWhenCalled.size(), 1u) << "a counted head is not called again";
}

TEST(Kit, KillingHeadHitCallsHeadBeforeDeath) {
  engine::Scene& scene = FlatGround();
  kit::Enemy* robot = AddRobot(scene, {0, 0, 10});
  auto* head = robot->transform().Find("Head")->gameObject().AddComponent<HeadMarker>();
  std::vector<std::string> order;
  scene.System<kit::KitHooks>().onEnemyDeath = [&](kit::Enemy&) { order.push_back("death"); };
  engine::Engine::RunFrames(1);
  robot->transform().Find("Head")->gameObject().GetComponent<kit::BodyPart>()->ApplyDamage({1000.0f, true});
  if (!head->hitPointsWhenCalled.empty()) order.insert(order.begin(), "head");
  EXPECT_EQ(order, (std::vector<std::string>{"head", "death"}));
  // The marker stores the hit points it sees when called, so a value above zero shows that it ran
  // before the 1000 damage was taken off.
  EXPECT_GT(head->hitPointsWhenCalled.at(0), 0.0f);
}

TEST(Kit, BodyPartWithoutLinkLogsAnErrorAndMakesNoCall) {
  engine::Scene& scene = FlatGround();
  engine::GameObject* loose = scene.CreateObject("Loose Head");
  auto* part = loose->AddComponent<kit::BodyPart>();
  auto* marker = loose->AddComponent<HeadMarker>();
  int deaths = 0;
  scene.System<kit::KitHooks>().onEnemyDeath = [&](kit::Enemy&) { ++deaths; };
  engine::LogCapture log;
  // The part has a marker and the hit is the player's, so only the missing link to an enemy can
  // stop the calls. The link is therefore checked before the marker is reached.
  part->ApplyDamage({1000.0f, true});
  EXPECT_TRUE(marker->hitPointsWhenCalled.empty());
  EXPECT_EQ(deaths, 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "Body part 'Loose Head' is not linked to an enemy's damage model");
}

TEST(Kit, DeadRobotFallsOverThenIsRemoved) {
  engine::Scene& scene = FlatGround();
  kit::Enemy* robot = AddRobot(scene, {3, 0, 10});
  engine::Engine::RunFrames(1);
  robot->ApplyDamage({1000.0f, true});
  engine::GameObject* wreck = scene.Find("Trooper Wreck");
  ASSERT_NE(wreck, nullptr);
  // A Ref turns false when its object is destroyed, which the raw pointer cannot tell; it has to
  // be taken while the wreck still exists.
  engine::Ref<engine::GameObject> wreckRef(wreck);
  ASSERT_NE(wreck->transform().Find("Head"), nullptr) << "the body went to the wreck";
  // The ray runs along z at x = 3, through the spot where the robot stood, so a wreck that still
  // had colliders would be hit.
  EXPECT_FALSE(physics::Physics::Raycast(scene, {3, 1.25f, 0}, {0, 0, 1}, 50)) << "the wreck cannot be shot";
  engine::Engine::RunFrames(30);  // half a second
  const glm::vec3 up = wreck->transform().up();
  // An up vector with y below 0.95 is tilted by more than about 18 degrees.
  EXPECT_LT(up.y, 0.95f) << "tipping over";
  engine::Engine::RunFrames(60);
  EXPECT_FALSE(wreckRef) << "removed after its fall";
}

TEST(Kit, ThePlayersHitsAreReportedWithHeadAndKillAndNoOneElses) {
  engine::Scene& scene = FlatGround();
  kit::Enemy* robot = AddRobot(scene, {0, 0, 10});
  std::vector<kit::PlayerHit> reports;
  scene.System<kit::KitHooks>().onPlayerHit = [&](const kit::PlayerHit& hit) { reports.push_back(hit); };
  engine::Engine::RunFrames(1);
  auto part = [&](const char* name) {
    return robot->transform().Find(name)->gameObject().GetComponent<kit::BodyPart>();
  };
  part("Head")->ApplyDamage({10.0f, false});  // another robot's shot
  part("Body")->ApplyDamage({0.0f, true});    // took nothing
  EXPECT_TRUE(reports.empty());
  part("Body")->ApplyDamage({10.0f, true});
  part("Head")->ApplyDamage({10.0f, true});
  // The other robot's shot and the hit for zero damage left no report. The test adds no marker to
  // the head, so the head flag comes from the part that was struck.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[0].head);
  EXPECT_TRUE(reports[1].head);
  EXPECT_FALSE(reports[1].killed);

  // The player's blast strikes no part, and this one kills; a hit on the wreck is not reported.
  kit::BodyPart* body = part("Body");
  engine::GameObject* barrel = scene.CreateObject("Barrel");
  barrel->transform().SetPosition({0, 1, 9});
  // Passing true credits the blast to the player. The barrel stands one metre from the robot, and
  // the report arrives within this call, without a tick.
  barrel->AddComponent<kit::ExplosiveObject>()->Detonate(true);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_FALSE(reports[2].head);
  EXPECT_TRUE(reports[2].killed);
  body->ApplyDamage({10.0f, true});
  EXPECT_EQ(reports.size(), 3u);
}

// The hook receives the hit points left after the damage, so 30 off a full 100 reports 70. A hit
// that takes nothing makes no call.
TEST(Kit, ThePlayersDamageIsReportedAndItsLastHitAndAttackerKept) {
  engine::Scene& scene = FlatGround();
  Player player = AddPlayer(scene);
  kit::Enemy* robot = AddRobot(scene, {0, 0, 10});
  std::vector<float> left;
  scene.System<kit::KitHooks>().onPlayerDamaged = [&](const kit::DamageInfo& d, float hitPointsLeft) {
    EXPECT_EQ(d.attacker, &robot->gameObject());
    left.push_back(hitPointsLeft);
  };
  engine::Engine::RunFrames(1);
  player.body->ApplyDamage({0.0f, false, {0, 1, 0}, {0, 0, -1}, &robot->gameObject()});
  EXPECT_TRUE(left.empty()) << "nothing taken, nothing told";
  player.body->ApplyDamage({30.0f, false, {0, 1, 0}, {0, 0, -1}, &robot->gameObject()});
  EXPECT_EQ(left, std::vector<float>{70.0f});
  EXPECT_EQ(player.body->lastAttacker(), &robot->gameObject());
  // The source is the hit point moved back against the shot's direction: (0, 1, 0) - (0, 0, -1) =
  // (0, 1, 1).
  EXPECT_EQ(player.body->lastDamage().SourceSeenFrom({0, 1, 0}), glm::vec3(0, 1, 1)) << "back along the shot";
  EXPECT_FALSE(player.body->lastDamage().blast());
  robot->ApplyDamage({500.0f, true});
  engine::Engine::RunFrames(5);
  // The player outlives its attacker, so the stored attacker must read as null once the robot has
  // been removed, which needs the frames run above.
  EXPECT_EQ(player.body->lastAttacker(), nullptr) << "the robot is gone";
}
