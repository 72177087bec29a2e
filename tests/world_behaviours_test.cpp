/*
 * Exercises small scene components one at a time, each in a scene built just for it. A test
 * creates objects in the Build callback, keeps raw pointers to them, then either runs fixed-length
 * frames or triggers the component directly, and reads the resulting transform, active flag or
 * animator weights. Engine, clock scale and random state are global, so the fixture resets the
 * engine around each scene and restores the time scale afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "level_ui/InputControl.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "world/Deactivate.h"
#include "world/EdgeClimbTriggerActivate.h"
#include "world/IKControl.h"
#include "world/PlayRandomSound.h"
#include "world/RobotPosition.h"
#include "world/Rotate.h"
#include "world/RotateBarrel.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Fifty of these frames make one second.
constexpr float kFrame = 0.02f;

struct BehavioursFixture : ::testing::Test {
  // The reset comes first, so pointers kept from an earlier Build in the same test must not be
  // used after this call.
  engine::Scene& Build(const std::function<void(engine::Scene&)>& build) {
    Engine::Reset();
    return engine::SceneManager::LoadImmediately("Test", build);
  }
  // The time scale is restored here because a test that stops early on a failed assertion would
  // otherwise leave its own value to the next one.
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    Engine::Reset();
  }
};
using RotateTest = BehavioursFixture;
using RotateBarrelTest = BehavioursFixture;
using SmallBehavioursTest = BehavioursFixture;
using IKControlTest = BehavioursFixture;

float ZAngle(const GameObject& o) { return o.transform().localEulerAngles().z; }

TEST_F(RotateTest, TurnsFourHundredDegreesPerSecondOfGameTimeAboutZOnly) {
  GameObject* fan = nullptr;
  Build([&](engine::Scene& s) {
    fan = s.CreateObject("Fan");
    // The non-zero x and y are there to be overwritten: the component sets all three angles, so
    // both must read 0 at the end.
    fan->transform().SetLocalEulerAngles({30, 20, 0});
    fan->AddComponent<Rotate>();
  });
  // With game time stopped, ten frames must add no rotation, which shows that the turn follows
  // scaled time.
  engine::Time::timeScale = 0.0f;
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(fan->GetComponent<Rotate>()->z, 0.0f, 1e-6f);
  engine::Time::timeScale = 1.0f;
  Engine::RunFrames(50, kFrame);  // 1 s: 400 degrees, one turn and 40
  const glm::vec3 e = fan->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 40.0f, 0.01f);
}

TEST_F(RotateBarrelTest, TurnsSeventyFiveDegreesInHalfASecondOfFireAndRestsWhenReleased) {
  GameObject* barrel = nullptr;
  InputControl* input = nullptr;
  Build([&](engine::Scene& s) {
    input = s.CreateObject("Player")->AddComponent<InputControl>();
    input->SetEnabled(false);  // the test holds the trigger itself
    barrel = s.CreateObject("MinigunBarrels");
    barrel->AddComponent<RotateBarrel>()->weapon = input;
    s.CreateObject("Unlinked")->AddComponent<RotateBarrel>();  // no input: rests, no crash
  });
  input->fireHold = true;
  // 25 frames are half a second, so 75 degrees means 150 degrees per second.
  Engine::RunFrames(25, kFrame);
  EXPECT_NEAR(ZAngle(*barrel), 75.0f, 0.01f);
  input->fireHold = false;
  Engine::RunFrames(25, kFrame);
  EXPECT_NEAR(ZAngle(*barrel), 75.0f, 0.01f);
  input->fireHold = true;
  // Another 0.2 s adds 30 degrees to the 75 already there. A barrel that started over would show
  // 30.
  Engine::RunFrames(10, kFrame);  // resumes from where it stopped
  EXPECT_NEAR(ZAngle(*barrel), 105.0f, 0.01f);
}

TEST_F(SmallBehavioursTest, RobotPositionSnapsBackEachTimeItIsShown) {
  GameObject* robot = nullptr;
  Build([&](engine::Scene& s) {
    robot = s.CreateObject("VictoryRobot");
    robot->AddComponent<RobotPosition>()->playerPos = {5, 1, -2};
  });
  // No frame has run yet: loading the scene is enough to place the robot.
  EXPECT_EQ(robot->transform().position(), glm::vec3(5, 1, -2));
  robot->transform().SetPosition({0, 0, 0});
  // Hiding and showing again is the trigger. The robot was moved to the origin first, so a return
  // to playerPos can only come from being shown.
  robot->SetActive(false);
  robot->SetActive(true);
  EXPECT_EQ(robot->transform().position(), glm::vec3(5, 1, -2));
}

TEST_F(SmallBehavioursTest, PlayRandomSoundPicksOnlyTheFirstTwo) {
  std::set<int> picked;
  // Forty seeds give both allowed entries ample chance to come up, while a single pick of the
  // third would fail the set comparison below.
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    // The list starts empty for each seed because Build discards the objects of the previous
    // round.
    std::vector<GameObject*> sounds;
    Build([&](engine::Scene& s) {
      for (int i = 0; i < 3; ++i) {
        sounds.push_back(s.CreateObject("Sound"));
        // Every sound starts hidden, so the one found active afterwards is the one that was
        // picked.
        sounds.back()->SetActive(false);
      }
      s.CreateObject("Prop")->AddComponent<PlayRandomSound>()->sounds = sounds;
    });
    int active = 0;
    for (int i = 0; i < 3; ++i)
      if (sounds[i]->activeSelf()) {
        ++active;
        picked.insert(i);
      }
    EXPECT_EQ(active, 1);
  }
  // Equality checks two things: index 2 never came up, and both 0 and 1 did.
  EXPECT_EQ(picked, (std::set<int>{0, 1}));

  // One or no entries: the one there plays, and none is no harm.
  GameObject* only = nullptr;
  Build([&](engine::Scene& s) {
    only = s.CreateObject("Sound");
    only->SetActive(false);
    s.CreateObject("Prop")->AddComponent<PlayRandomSound>()->sounds = {only};
    s.CreateObject("Empty")->AddComponent<PlayRandomSound>();
  });
  EXPECT_TRUE(only->activeSelf());
}

TEST_F(SmallBehavioursTest, DeactivateHidesItsObjectAndTheClimbTriggerIsArmedByAnEntry) {
  GameObject* sign = nullptr;
  physics::BoxCollider* climb = nullptr;
  EdgeClimbTriggerActivate* arm = nullptr;
  physics::BoxCollider* walker = nullptr;
  Build([&](engine::Scene& s) {
    sign = s.CreateObject("Sign");
    sign->AddComponent<Deactivate>();
    climb = s.CreateObject("ClimbTrigger")->AddComponent<physics::BoxCollider>();
    climb->isTrigger = true;
    // The climb trigger starts disabled, so finding it enabled later proves that the zone's
    // component did it.
    climb->SetEnabled(false);
    GameObject* zone = s.CreateObject("EdgeZone");
    auto* volume = zone->AddComponent<physics::BoxCollider>();
    volume->isTrigger = true;
    arm = zone->AddComponent<EdgeClimbTriggerActivate>();
    arm->triggerToActivate = climb;
    walker = s.CreateObject("Walker")->AddComponent<physics::BoxCollider>();
  });
  sign->GetComponent<Deactivate>()->Disable();
  EXPECT_FALSE(sign->activeSelf());

  engine::GameObject& zone = arm->gameObject();
  // The enter message is sent by hand, so the test needs neither a physics step nor overlapping
  // boxes.
  zone.scene().SendTriggerEnter(zone, *walker);
  EXPECT_TRUE(climb->enabled());
}

TEST_F(IKControlTest, PinsTheLeftHandWhileOnClearsItWhenOffAndKeepsItWithoutATarget) {
  anim::Animator* animator = nullptr;
  IKControl* ik = nullptr;
  GameObject* grip = nullptr;
  GameObject* soldier = nullptr;
  Build([&](engine::Scene& s) {
    soldier = s.CreateObject("Soldier");
    animator = soldier->AddComponent<anim::Animator>();
    auto controller = std::make_shared<anim::AnimatorController>();
    anim::Layer base{"Base"};
    base.ikPass = true;
    // The layer is copied into the controller here, so its IK pass has to be switched on before
    // this line.
    controller->layers = {base};
    animator->runtimeAnimatorController = controller;
    grip = s.CreateObject("Grip");
    grip->transform().SetPosition({0.3f, 1.2f, 0.5f});
    ik = soldier->AddComponent<IKControl>();
    // Despite the field's name, this target drives the left hand; the right hand's weight is
    // checked to stay 0.
    ik->rightHandObj = &grip->transform();
  });
  constexpr auto hand = anim::AvatarIKGoal::LeftHand;
  Engine::RunFrames(1, kFrame);
  // The test never assigns this pointer: the component has to find the animator on its own object
  // by the end of the first frame. The test stops here if it did not.
  ASSERT_EQ(ik->animator, animator);

  // Switching on takes effect in the next frame, so a frame runs before the weights are read. Full
  // weight is 1, and the goal position equals the grip's.
  ik->IKActive(true);
  Engine::RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(hand), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(hand), 1.0f);
  EXPECT_EQ(animator->GetIKPosition(hand), glm::vec3(0.3f, 1.2f, 0.5f));
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(anim::AvatarIKGoal::RightHand), 0.0f);

  ik->rightHandObj = nullptr;  // on, with no target: left as they were
  Engine::RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(hand), 1.0f);

  // A non-zero look-at weight is planted first, so the 0 read at the end shows that switching off
  // clears it along with the hand weights. The target is still null here: clearing does not depend
  // on having one.
  animator->SetLookAtWeight(0.7f);
  ik->IKActive(false);
  Engine::RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(hand), 0.0f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(hand), 0.0f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.0f);
}

}  // namespace
