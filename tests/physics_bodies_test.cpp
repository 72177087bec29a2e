/*
 * Drives rigid bodies and triggers through the engine's own frame loop and checks the velocities,
 * heights and trigger entries that come out. Each test empties the scene, builds its objects, then
 * alternates between changing them and running frames. Frames here last exactly one fixed step, so
 * a frame count converts directly to simulated time. Entries are observed through a component that
 * logs names in the order they are heard.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Records every trigger entry its object hears.
class EntryLog : public engine::Component {
 public:
  std::vector<std::string> entered;

 protected:
  // Logs the name of the other collider's object, so repeated entries by one object appear as
  // repeated names.
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name()); }
};

// The engine is reset before the load, and the empty builder adds no objects, so a test's
// expectations concern only what it creates itself.
engine::Scene& EmptyScene() {
  engine::Engine::Reset();
  return engine::SceneManager::LoadImmediately("Physics", [](engine::Scene&) {});
}

physics::Rigidbody* Ball(engine::Scene& scene, glm::vec3 position, float mass = 1.0f) {
  engine::GameObject* o = scene.CreateObject("Ball");
  o->transform().SetPosition(position);
  o->AddComponent<physics::SphereCollider>()->radius = 0.5f;
  auto* body = o->AddComponent<physics::Rigidbody>();
  body->mass = mass;
  return body;
}

// One frame of this length advances physics by one step; another length would break the step
// counts the expectations rely on.
constexpr float kStep = engine::Time::fixedDeltaTime;

}  // namespace

TEST(Physics, BodiesFallUnderGravityUnlessToldNot) {
  engine::Scene& scene = EmptyScene();
  auto* falling = Ball(scene, {0, 100, 0});
  auto* floating = Ball(scene, {5, 100, 0});
  floating->useGravity = false;
  engine::Engine::RunFrames(50, kStep);  // one fixed step per frame
  // 50 steps of 0.02 s make one second, hence -9.81 m/s. The fall is then about 4.9 to 5 m, from
  // 100 to roughly 95, which clears the 96 limit below.
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  EXPECT_LT(falling->transform().position().y, 96.0f);
  EXPECT_FLOAT_EQ(floating->transform().position().y, 100.0f);
}

TEST(Physics, RelativeForceInDefaultModeIsForceTimesStepPerStep) {
  engine::Scene& scene = EmptyScene();
  auto* rocket = Ball(scene, {0, 0, 0}, 2.0f);
  rocket->useGravity = false;
  rocket->transform().SetEulerAngles({0, 90, 0});  // forward is +X
  for (int step = 0; step < 10; ++step) {
    // The force is added anew before each step. The expected 1 m/s (10 x 10 x 0.02 / 2) holds only
    // if a force acts for one step and is then dropped.
    rocket->AddRelativeForce({0, 0, 10.0f});
    engine::Engine::RunFrames(1, kStep);
  }
  // 10 steps of 10 N over 0.02 s on 2 kg.
  EXPECT_NEAR(rocket->velocity().x, 10 * 10.0f * kStep / 2.0f, 1e-3f);
  EXPECT_NEAR(rocket->velocity().z, 0.0f, 1e-4f);
  EXPECT_GT(rocket->transform().position().x, 0.0f);

  // No frame runs before the check: 4 / 2 kg gives 2 m/s immediately.
  rocket->AddForce({0, 4.0f, 0}, physics::ForceMode::Impulse);
  EXPECT_NEAR(rocket->velocity().y, 2.0f, 1e-4f) << "an impulse changes velocity at once";
}

TEST(Physics, BodyComesToRestOnAStaticFloor) {
  engine::Scene& scene = EmptyScene();
  engine::GameObject* floor = scene.CreateObject("Floor");
  floor->AddComponent<physics::BoxCollider>()->size = {20, 1, 20};
  auto* ball = Ball(scene, {0, 3, 0});
  engine::Engine::RunFrames(150, kStep);
  // The floor is 1 thick around y = 0, so its top is at 0.5; adding the ball's radius of 0.5 puts
  // its centre at 1.0.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
}

TEST(Physics, TriggerHearsEachEnteringColliderOnce) {
  engine::Scene& scene = EmptyScene();
  engine::GameObject* zone = scene.CreateObject("Zone");
  auto* box = zone->AddComponent<physics::BoxCollider>();
  box->size = {4, 4, 4};
  box->isTrigger = true;
  auto* zoneLog = zone->AddComponent<EntryLog>();
  engine::GameObject* visitor = scene.CreateObject("Visitor");
  visitor->transform().SetPosition({10, 0, 0});
  visitor->AddComponent<physics::CapsuleCollider>();
  auto* visitorLog = visitor->AddComponent<EntryLog>();
  engine::GameObject* second = scene.CreateObject("Second");
  second->transform().SetPosition({-10, 0, 0});
  second->AddComponent<physics::SphereCollider>();

  // Both visitors start 10 away while the zone reaches only 2 from its centre, so these frames
  // establish that they are outside.
  engine::Engine::RunFrames(3, kStep);
  EXPECT_TRUE(zoneLog->entered.empty());
  visitor->transform().SetPosition({1, 0, 0});
  second->transform().SetPosition({-1, 0, 0});
  engine::Engine::RunFrames(10, kStep);  // staying inside is not a new entry
  EXPECT_EQ(zoneLog->entered, (std::vector<std::string>{"Visitor", "Second"}));
  // The trigger's partner is notified too, although its own collider is solid.
  EXPECT_EQ(visitorLog->entered, (std::vector<std::string>{"Zone"}));

  visitor->transform().SetPosition({10, 0, 0});
  // The frames spent outside matter: moving out and back between two steps would give the trigger
  // no chance to see the exit.
  engine::Engine::RunFrames(2, kStep);
  visitor->transform().SetPosition({0, 0, 0});
  engine::Engine::RunFrames(2, kStep);
  EXPECT_EQ(zoneLog->entered, (std::vector<std::string>{"Visitor", "Second", "Visitor"}))
      << "left and came back";
}

TEST(Physics, TriggerNoticesOnlyItsLayers) {
  engine::Scene& scene = EmptyScene();
  engine::GameObject* zone = scene.CreateObject("Zone");
  auto* box = zone->AddComponent<physics::BoxCollider>();
  box->size = {4, 4, 4};
  box->isTrigger = true;
  box->triggerLayers = physics::LayerBit(8);
  auto* zoneLog = zone->AddComponent<EntryLog>();
  engine::GameObject* player = scene.CreateObject("Player");
  player->layer = 8;
  player->AddComponent<physics::CapsuleCollider>();
  engine::GameObject* robot = scene.CreateObject("Robot");
  robot->layer = 9;
  robot->AddComponent<physics::CapsuleCollider>();
  auto* robotLog = robot->AddComponent<EntryLog>();

  // All three objects sit at the origin and overlap from the start, so only the layer decides who
  // is heard. Starting inside counts as an entry.
  engine::Engine::RunFrames(2, kStep);
  EXPECT_EQ(zoneLog->entered, (std::vector<std::string>{"Player"}));
  EXPECT_TRUE(robotLog->entered.empty()) << "a pair the trigger does not notice is not tested at all";
}
