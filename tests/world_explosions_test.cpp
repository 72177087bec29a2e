/*
 * Drives three explosion behaviours through a real engine loop and checks what each leaves behind
 * in the scene. A test passes Build a callback that adds objects through a helper and copies their
 * pointers out, then calls the behaviour directly or steps frames and inspects those pointers. The
 * engine and its clock are global, so Build resets the engine before loading and TearDown restores
 * both afterwards. Timing is checked by frame counts placed just before and just after each
 * deadline.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fx/Fragment.h"
#include "platform/fx/MeshExploder.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "world/Explode.h"
#include "world/ExplodeRobot.h"
#include "world/RPG.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Seconds per simulated frame; the frame counts below depend on it, for example 49 frames make
// 0.98 s, just short of a one-second wait.
constexpr float kFrame = 0.02f;

struct ExplosionsFixture : ::testing::Test {
  // Every scene built here gets an exploder set to 8 fragments, which is where the expected count
  // of 8 in the tests comes from. The callback has run by the time this returns, so pointers it
  // captured are ready to use.
  engine::Scene& Build(const std::function<void(engine::Scene&)>& build) {
    Engine::Reset();
    return engine::SceneManager::LoadImmediately("Test", [&](engine::Scene& s) {
      s.CreateObject("Effects")->AddComponent<fx::MeshExploder>()->fragmentsPerObject = 8;
      build(s);
    });
  }
  static int Fragments(engine::Scene& s) {
    return static_cast<int>(s.FindObjectsOfType<fx::Fragment>().size());
  }
  // Some tests stop the clock by setting timeScale to 0; without this the next test could start
  // paused.
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    Engine::Reset();
  }
};
using ExplodeRobotTest = ExplosionsFixture;
using ExplodeTest = ExplosionsFixture;
using RPGTest = ExplosionsFixture;

// Borrowed pointers to objects the scene created; they are not to be used after the engine is
// reset.
struct Robot {
  GameObject* root;
  ExplodeRobot* explode;
  fx::MinimapMarker* marker;
  GameObject* fire;
};

Robot AddRobot(engine::Scene& s, bool particle) {
  GameObject* root = s.CreateObject("Robot");
  root->transform().SetPosition({3, 0, 4});
  GameObject* markerObject = s.CreateObject("MinimapMarker", &root->transform());
  auto* marker = markerObject->AddComponent<fx::MinimapMarker>();
  s.CreateObject("Body", &root->transform())->transform().SetLocalScale({1, 2, 1});
  GameObject* fire = s.CreateObject("Explosion", &root->transform());
  // The effect neither plays on waking nor starts active, so particles found later must come from
  // the explosion.
  fire->AddComponent<render::ParticleSystem>(render::ParticlePreset::Explosion)->playOnAwake = false;
  fire->SetActive(false);
  auto* explode = root->AddComponent<ExplodeRobot>();
  explode->explosionParticle = fire;
  explode->isExplosionParticle = particle;
  return {root, explode, marker, fire};
}

TEST_F(ExplodeRobotTest, BreaksApartWithTheEffectLeftBurningAndTheMarkerHidden) {
  Robot r{};
  engine::Scene& s = Build([&](engine::Scene& s) { r = AddRobot(s, true); });
  r.explode->Explode();
  EXPECT_FALSE(r.root->activeSelf());
  EXPECT_EQ(Fragments(s), 8);
  EXPECT_TRUE(r.fire->activeInHierarchy());
  // The root is inactive by now, so the effect can only stay visible if it was detached; its
  // position must still be the robot's (3, 0, 4).
  EXPECT_EQ(r.fire->transform().parent(), nullptr);
  EXPECT_EQ(r.fire->transform().position(), glm::vec3(3, 0, 4));
  EXPECT_GT(r.fire->GetComponent<render::ParticleSystem>()->particleCount(), 0);  // its burst
  EXPECT_TRUE(r.marker->hidden());
}

TEST_F(ExplodeRobotTest, WithoutTheEffectItStillBreaksAndLeavesTheMarkerAlone) {
  Robot r{};
  engine::Scene& s = Build([&](engine::Scene& s) { r = AddRobot(s, false); });
  r.explode->Explode();
  EXPECT_FALSE(r.root->activeSelf());
  EXPECT_EQ(Fragments(s), 8);
  EXPECT_FALSE(r.fire->activeSelf());
  EXPECT_FALSE(r.marker->hidden());

  // A robot with no children, in a scene with no exploder, is left whole without harm.
  Engine::Reset();
  // Loaded directly rather than through Build, so there is no exploder, and explosionParticle
  // stays unassigned although its flag is on. The check is simply that Explode returns.
  engine::Scene& bare = engine::SceneManager::LoadImmediately("Bare", [](engine::Scene& s) {
    auto* e = s.CreateObject("Robot")->AddComponent<ExplodeRobot>();
    e->isExplosionParticle = true;
  });
  bare.FindObjectOfType<ExplodeRobot>()->Explode();
  bare.Find("Robot")->SetActive(false);
}

struct Blast {
  GameObject* parent;
  GameObject* target;
  Explode* explode;
};

// The fuse is a sibling of the target, so hiding the target leaves the fuse running to clear the
// parent later.
Blast AddBlast(engine::Scene& s, float wait) {
  GameObject* parent = s.CreateObject("TruckBlast");
  GameObject* target = s.CreateObject("Truck", &parent->transform());
  target->transform().SetLocalScale({2, 1, 4});
  GameObject* trigger = s.CreateObject("Fuse", &parent->transform());
  auto* e = trigger->AddComponent<Explode>();
  e->WaitToExplode = wait;
  e->BlastTarget = target;
  e->BlastTargetparent = parent;
  return {parent, target, e};
}

TEST_F(ExplodeTest, BlowsUpInRealTimeWhilePausedAndClearsAwayAndRearmsWhenShown) {
  Blast b{};
  engine::Scene& s = Build([&](engine::Scene& s) { b = AddBlast(s, 1.0f); });
  // With game time stopped, only a wait measured in real time can run out.
  engine::Time::timeScale = 0.0f;
  Engine::RunFrames(49, kFrame);  // 0.98 s
  EXPECT_TRUE(b.target->activeSelf());
  Engine::RunFrames(2, kFrame);  // 1.02 s
  EXPECT_FALSE(b.target->activeSelf());
  EXPECT_EQ(Fragments(s), 8);
  EXPECT_TRUE(b.parent->activeSelf());
  Engine::RunFrames(12, kFrame);  // 1.26 s
  EXPECT_FALSE(b.parent->activeSelf());

  // Shown again, the set-piece is whole again and goes off again.
  b.parent->SetActive(true);
  // No frame runs between this toggle and the next check, so switching the fuse back on must
  // itself restore the target.
  b.explode->gameObject().SetActive(false);
  b.explode->gameObject().SetActive(true);
  EXPECT_TRUE(b.target->activeSelf());
  // 52 frames are 1.04 s, just past the one-second wait.
  Engine::RunFrames(52, kFrame);
  EXPECT_FALSE(b.target->activeSelf());
}

TEST_F(ExplodeTest, NoWaitGoesOffAtTheNextResumptionAndBadWaitsDoNotHang) {
  // NaN compares false with everything, so a wait that ends only when a comparison turns true
  // would never finish.
  for (float wait : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(wait);
    Blast b{};
    Build([&](engine::Scene& s) { b = AddBlast(s, wait); });
    // Loading alone must not set off the blast, even with no wait; it takes one frame.
    EXPECT_TRUE(b.target->activeSelf());
    Engine::RunFrames(1, kFrame);
    EXPECT_FALSE(b.target->activeSelf());
    Engine::RunFrames(9, kFrame);  // 0.2 s after the blast
    EXPECT_TRUE(b.parent->activeSelf());
    Engine::RunFrames(2, kFrame);
    EXPECT_FALSE(b.parent->activeSelf());
  }
}

struct Rocket {
  GameObject* object;
  RPG* rpg;
  kit::ExplosiveObject* explosive;
  physics::Rigidbody* body;
};

// Gravity is off so that the velocity reflects only the rocket's own drive. The object survives
// detonation, so tests can still read its state and fire it again.
Rocket AddRocket(engine::Scene& s, float fuse) {
  GameObject* o = s.CreateObject("Rocket");
  o->transform().SetPosition({0, 10, 0});
  o->AddComponent<physics::SphereCollider>()->radius = 0.1f;
  auto* body = o->AddComponent<physics::Rigidbody>();
  body->useGravity = false;
  auto* explosive = o->AddComponent<kit::ExplosiveObject>();
  explosive->hitPoints = 50.0f;
  explosive->destroyOnDetonate = false;
  auto* rpg = o->AddComponent<RPG>();
  rpg->fuseTimeAmt = fuse;
  return {o, rpg, explosive, body};
}

TEST_F(RPGTest, ZeroFuseGoesOffOnTheFirstFrameThatGameTimeMoves) {
  Rocket r{};
  Build([&](engine::Scene& s) { r = AddRocket(s, 0.0f); });
  engine::Time::timeScale = 0.0f;
  // Five frames pass with no game time, so even a zero fuse must hold.
  Engine::RunFrames(5, kFrame);
  EXPECT_FALSE(r.explosive->detonated());
  engine::Time::timeScale = 1.0f;
  Engine::RunFrames(1, kFrame);
  EXPECT_TRUE(r.explosive->detonated());
  EXPECT_EQ(r.rpg->rb, r.body);
}

TEST_F(RPGTest, FlysAlongItsNoseUntilTheFuseAndRelightsWhenFiredAgain) {
  Rocket r{};
  Build([&](engine::Scene& s) { r = AddRocket(s, 0.5f); });
  // A quarter turn about y swings the nose from +z to +x, so a near-zero z velocity shows that
  // thrust follows the rotation.
  r.object->transform().SetEulerAngles({0, 90, 0});  // nose along +x
  Engine::RunFrames(20, kFrame);                     // 0.4 s
  EXPECT_FALSE(r.explosive->detonated());
  EXPECT_GT(r.body->velocity().x, 0.0f);
  EXPECT_NEAR(r.body->velocity().z, 0.0f, 1e-4f);
  Engine::RunFrames(6, kFrame);  // 0.52 s
  EXPECT_TRUE(r.explosive->detonated());

  // Deactivated and fired again: a fresh fuse from that moment.
  r.object->SetActive(false);
  // One second passes while inactive, twice the fuse, so a start time kept from the first shot
  // would fail the next check.
  Engine::RunFrames(50, kFrame);
  r.object->SetActive(true);
  EXPECT_NEAR(r.rpg->startTime, engine::Time::time(), 1e-9);
}

}  // namespace
