/*
 * Drives an Animator through engine frames and checks the current state, bone poses, heard events
 * and IK results. The fixture builds one robot with a small bone tree; each test gives its
 * animator a controller made in code, sets parameters or weights and runs a counted number of
 * frames. Two helper components take part: one records animation events, the other sets hand goals
 * during the IK pass. Poses and times follow from frame count times kFrame, so changing either
 * shifts the expected values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/EventReceiver.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using anim::Animator;
using anim::AvatarIKGoal;
using engine::Engine;
using engine::GameObject;

namespace {

// Seconds per frame: ten frames play a clip of length 1 once through at speed 1.
constexpr float kFrame = 0.1f;

// Makes a clip with timing only; tests add tracks, events or a procedural pose afterwards.
std::shared_ptr<anim::Clip> Clip(std::string name, float length, bool loop) {
  auto clip = std::make_shared<anim::Clip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// A ship's set: idles until the trigger "flag", then lands; "open" and "speed" drive the hatch.
std::shared_ptr<anim::AnimatorController> ShipController() {
  auto c = std::make_shared<anim::AnimatorController>();
  c->name = "Ship";
  c->parameters = {{"flag", anim::ParameterType::Trigger},
                   {"open", anim::ParameterType::Bool},
                   {"speed", anim::ParameterType::Float},
                   {"stage", anim::ParameterType::Int}};
  anim::Layer base;
  base.name = "Base";
  // No default state is named, so the animator starts in the first one, Glide. Fast and Stage2
  // have no clip and serve only as places to arrive at.
  base.states = {{"Glide", Clip("glide", 1.0f, true)},
                 {"Land", Clip("land", 1.0f, false)},
                 {"Open", Clip("open", 1.0f, false)},
                 {"Fast", nullptr},
                 {"Stage2", nullptr}};
  using anim::ConditionMode;
  // An empty source name matches any state. Land to Open also carries an exit time of 1, so "open"
  // alone is not enough until the landing has played through. "flag" leads both from Glide to Land
  // and back, which would show up a trigger that was not used up.
  base.transitions = {
      {"Glide", "Land", {{"flag"}}},
      {"Land", "Glide", {{"flag"}}},
      {"Land", "Open", {{"open", ConditionMode::If}}, true, 1.0f},
      {"", "Fast", {{"speed", ConditionMode::Greater, 5.0f}}},
      {"", "Stage2", {{"stage", ConditionMode::Equals, 2.0f}}},
  };
  c->layers.push_back(base);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The engine is process-wide, so it is reset before and after each test to keep scenes from
  // leaking between them.
  void SetUp() override {
    Engine::Reset();
    scene_ = &engine::SceneManager::LoadImmediately("Test", [](engine::Scene& s) {
      // Bones are ordinary child objects; clips address them by their path below the animator's
      // object, such as "Body/ArmL".
      GameObject* robot = s.CreateObject("Robot");
      GameObject* body = s.CreateObject("Body", &robot->transform());
      s.CreateObject("ArmL", &body->transform());
      robot->AddComponent<Animator>();
    });
    robot_ = scene_->Find("Robot");
    animator_ = robot_->GetComponent<Animator>();
  }
  void TearDown() override { Engine::Reset(); }
  engine::Transform& Arm() { return *robot_->transform().Find("Body/ArmL"); }

  engine::Scene* scene_ = nullptr;
  GameObject* robot_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, TriggersTakeOneTransitionAndAreUsedUp) {
  animator_->runtimeAnimatorController = ShipController();
  Engine::RunFrames(2, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Glide");

  animator_->SetTrigger("flag");
  // Set and reset before a frame runs, the trigger must leave no trace.
  animator_->ResetTrigger("flag");
  Engine::RunFrames(2, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Glide");

  animator_->SetTrigger("flag");
  Engine::RunFrames(3, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Land");  // not straight back: the trigger was used up
  // The frame that takes the transition already plays the new state: 3 frames of 0.1 s are 0.3 of
  // the one-second clip.
  EXPECT_NEAR(animator_->normalizedTime(), 0.3f, 1e-4f);

  engine::LogCapture log;
  // An unknown name and a wrong type are each logged, not thrown.
  animator_->SetTrigger("flagg");
  animator_->SetBool("flag", true);
  EXPECT_TRUE(log.Contains("Animator on 'Robot' has no parameter 'flagg'"));
  EXPECT_TRUE(log.Contains("Animator parameter 'flag' is not a bool"));
}

TEST_F(AnimatorTest, BoolFloatAndIntegerConditionsAndExitTimes) {
  animator_->runtimeAnimatorController = ShipController();
  animator_->SetTrigger("flag");
  animator_->SetBool("open", true);
  // The first frame leaves Glide, so five frames bring the landing to about 0.5, short of its exit
  // time.
  Engine::RunFrames(5, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Land");  // waits for the end of the landing
  // Eleven frames in all, 1.1 s, carry the landing past its end.
  Engine::RunFrames(6, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Open");
  EXPECT_TRUE(animator_->GetBool("open"));

  // Greater is strict: 5 does not pass a threshold of 5, while 6 does.
  animator_->SetFloat("speed", 5.0f);
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Open");
  animator_->SetFloat("speed", 6.0f);
  Engine::RunFrames(3, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Fast");  // from any state, and only once
  // A state without a clip reads as finished.
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1.0f);

  // Speed drops first; left at 6, the any-state transition to Fast would still be satisfied
  // alongside the one to Stage2.
  animator_->SetFloat("speed", 0.0f);
  animator_->SetInteger("stage", 2);
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "Stage2");
  EXPECT_EQ(animator_->GetInteger("stage"), 2);
}

TEST_F(AnimatorTest, ClipsPoseBonesAndLayersBlendByWeight) {
  auto controller = std::make_shared<anim::AnimatorController>();
  auto raise = Clip("raise", 1.0f, false);
  // The arm's height runs from 1 to 2 over the clip, so half a second in it is 1.5.
  raise->tracks = {{"Body/ArmL", {{0.0f, {0, 1, 0}}, {1.0f, {0, 2, 0}}}, {}}};
  auto wave = Clip("wave", 1.0f, true);
  // The pose ignores t, so the blended result depends on the layer weight alone.
  wave->procedural = [](float t, anim::Pose& pose) {
    pose.SetPosition("Body/ArmL", {0, 10, 0});
    pose.SetRotation("Body", engine::Transform::EulerToQuat({0, 0, 90}));
  };
  anim::Layer base{"Base", 1.0f, false, "", {{"Raise", raise}}, {}};
  anim::Layer upper{"Upper", 0.0f, false, "", {{"Wave", wave}}, {}};
  controller->layers = {base, upper};
  animator_->runtimeAnimatorController = controller;

  Engine::RunFrames(5, kFrame);
  EXPECT_NEAR(Arm().localPosition().y, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.0f);

  animator_->SetLayerWeight(1, 0.5f);
  // The base clip does not loop and holds its last key, y = 2, so the blend is 2 + 0.5 * (10 - 2)
  // = 6.
  Engine::RunFrames(10, kFrame);
  EXPECT_NEAR(Arm().localPosition().y, 6.0f, 1e-4f);  // halfway between 2 and 10
  // The base layer has no track for Body, so the blend starts from its rest angle: half of 90
  // degrees.
  EXPECT_NEAR(robot_->transform().Find("Body")->localEulerAngles().z, 45.0f, 1e-3f);

  animator_->SetLayerWeight(1, 7.0f);  // weights stay within 0..1
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 1.0f);
  engine::LogCapture log;
  // With two layers, index 3 is out of range: setting it is logged, and reading a bad index gives
  // 0.
  animator_->SetLayerWeight(3, 1.0f);
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(-1), 0.0f);
  EXPECT_TRUE(log.Contains("Animator on 'Robot' has no layer 3"));

  // Dropping the upper layer puts its bones back in their rest pose.
  animator_->SetLayerWeight(1, 0.0f);
  Engine::RunFrames(1, kFrame);
  EXPECT_NEAR(robot_->transform().Find("Body")->localEulerAngles().z, 0.0f, 1e-3f);
}

// Counts the animation events it hears.
class EventCounter : public engine::Component, public anim::EventReceiver {
 public:
  // Names in order of arrival, so tests can compare sequence as well as count.
  std::vector<std::string> heard;

 protected:
  void Awake() override {
    // `name` is captured by value; it points at a string literal, which outlives the lambda.
    for (const char* name : {"Begin", "EndOfAnimation", "Step"})
      RegisterAnimationEvent(name, [this, name] { heard.push_back(name); });
    RegisterAnimationEvent("Hide", [this] {
      // Recorded before the object is hidden, so the event itself shows up in the list.
      heard.push_back("Hide");
      gameObject().SetActive(false);
    });
  }
};

TEST_F(AnimatorTest, AnimationEventsFireAtTheirTimeAndOncePerPass) {
  auto* counter = robot_->AddComponent<EventCounter>();
  auto death = Clip("death", 1.0f, false);
  // Event times are fractions of the clip, not seconds. "Nobody" has no receiver and is there to
  // provoke the log message.
  death->events = {{0.0f, "Begin"}, {1.0f, "EndOfAnimation"}, {0.5f, "Nobody"}};
  auto walk = Clip("walk", 0.5f, true);
  walk->events = {{0.5f, "Step"}};
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->layers = {{"Base", 1.0f, false, "", {{"Death", death}, {"Walk", walk}}, {}}};
  animator_->runtimeAnimatorController = controller;
  // At double speed a frame advances 0.2 s: two frames reach 0.4, before "Nobody" at 0.5, and ten
  // more run well past the end.
  animator_->speed = 2.0f;

  engine::LogCapture log;
  Engine::RunFrames(2, kFrame);
  EXPECT_EQ(counter->heard, std::vector<std::string>{"Begin"});
  Engine::RunFrames(10, kFrame);
  EXPECT_EQ(counter->heard, (std::vector<std::string>{"Begin", "EndOfAnimation"}));
  // Logged once, as the clip passes that point once.
  EXPECT_EQ(log.Count("Animation event 'Nobody' on 'Robot' has no receiver"), 1);

  counter->heard.clear();
  animator_->speed = 1.0f;
  animator_->Play("Walk");
  Engine::RunFrames(20, kFrame);  // four passes of half a second
  // "Step" sits halfway through a half-second pass, so it falls at 0.25, 0.75, 1.25 and 1.75 s.
  EXPECT_EQ(counter->heard, std::vector<std::string>(4, "Step"));

  // An event that hides the object (a robot breaking apart) is the last one it hears.
  auto fall = Clip("fall", 0.2f, false);
  // Both events share one time, so their order in the list matters: Hide comes first and
  // EndOfAnimation must then go unheard.
  fall->events = {{1.0f, "Hide"}, {1.0f, "EndOfAnimation"}};
  // Added to the controller already in use; Play finds the new state without the controller being
  // assigned again.
  controller->layers[0].states.push_back({"Fall", fall});
  counter->heard.clear();
  animator_->Play("Fall");
  Engine::RunFrames(5, kFrame);
  EXPECT_EQ(counter->heard, std::vector<std::string>{"Hide"});
  EXPECT_FALSE(robot_->activeSelf());
}

TEST_F(AnimatorTest, ASwappedControllerStartsFromItsDefaultState) {
  animator_->runtimeAnimatorController = ShipController();
  // Moves the ship out of its default state, so the swap has progress to discard.
  animator_->SetTrigger("flag");
  Engine::RunFrames(2, kFrame);
  auto other = std::make_shared<anim::AnimatorController>();
  other->name = "MiniGun";
  other->parameters = {{"fire", anim::ParameterType::Bool}};
  // The default is named and listed second, so falling back to the first state would fail the
  // test.
  other->layers = {{"Base", 1.0f, false, "Hold", {{"Aim", nullptr}, {"Hold", nullptr}}, {}}};
  animator_->runtimeAnimatorController = other;
  // Checked with no frame in between: the new controller's state and parameters are available at
  // once.
  EXPECT_EQ(animator_->currentStateName(), "Hold");
  animator_->SetBool("fire", true);
  EXPECT_TRUE(animator_->GetBool("fire"));
  animator_->runtimeAnimatorController = nullptr;
  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(animator_->currentStateName(), "");
  EXPECT_EQ(animator_->layerCount(), 0);
}

// Pins the left hand to a target during the IK pass, and notes each pass.
class HandPinner : public engine::Component {
 public:
  std::vector<int> passes;
  // Must be set before the first IK pass, which dereferences it unchecked.
  engine::Transform* target = nullptr;

 protected:
  // Sets the goal afresh in each pass, so the hand follows a target that moves between frames.
  void OnAnimatorIK(int layer) override {
    passes.push_back(layer);
    auto* animator = GetComponent<Animator>();
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, target->position());
    animator->SetIKRotation(AvatarIKGoal::LeftHand, target->rotation());
  }
};

TEST_F(AnimatorTest, TheIKPassAsksEachMarkedLayerAndTheLimbReachesItsGoal) {
  // A shoulder at the origin, an elbow 1 along x (slightly bent), a hand 1 further.
  GameObject* shoulder = scene_->CreateObject("Shoulder", &robot_->transform());
  GameObject* elbow = scene_->CreateObject("Elbow", &shoulder->transform());
  GameObject* hand = scene_->CreateObject("Hand", &elbow->transform());
  elbow->transform().SetLocalPosition({1, 0, 0});
  elbow->transform().SetLocalEulerAngles({0, 0, 10});
  hand->transform().SetLocalPosition({1, 0, 0});
  GameObject* target = scene_->CreateObject("Target");
  // Distance from the shoulder is sqrt(1 + 1 + 0.25) = 1.5, within the arm's reach of 2.
  target->transform().SetPosition({1, 1, 0.5f});
  target->transform().SetEulerAngles({0, 45, 0});

  auto controller = std::make_shared<anim::AnimatorController>();
  // The third field marks a layer for the IK pass. Only layers 0 and 2 have it, hence the passes
  // {0, 2}.
  controller->layers = {{"Base", 1.0f, true, "", {{"Idle", nullptr}}, {}},
                        {"Arms", 0.0f, false, "", {{"Idle", nullptr}}, {}},
                        {"Hands", 1.0f, true, "", {{"Idle", nullptr}}, {}}};
  animator_->runtimeAnimatorController = controller;
  // The chain runs from root to middle to tip, as paths below the animator's object.
  animator_->ikChains[static_cast<int>(AvatarIKGoal::LeftHand)] = {"Shoulder", "Shoulder/Elbow",
                                                                   "Shoulder/Elbow/Hand"};
  auto* pinner = robot_->AddComponent<HandPinner>();
  pinner->target = &target->transform();

  Engine::RunFrames(1, kFrame);
  EXPECT_EQ(pinner->passes, (std::vector<int>{0, 2}));
  EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
  EXPECT_EQ(animator_->GetIKPosition(AvatarIKGoal::LeftHand), target->transform().position());
  EXPECT_LT(glm::distance(hand->transform().position(), target->transform().position()), 1e-3f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(hand->transform().rotation(), target->transform().rotation())), 1.0f, 1e-4f);

  // Out of reach: the limb stretches toward it; the goal does not pull the hand off the arm.
  target->transform().SetPosition({5, 0, 0});
  Engine::RunFrames(3, kFrame);
  // The goal is 5 away but the two bones add up to 2, so the hand stops at 2 along +x.
  EXPECT_NEAR(glm::length(hand->transform().position()), 2.0f, 1e-3f);
  EXPECT_NEAR(glm::normalize(hand->transform().position()).x, 1.0f, 1e-3f);
  // Stretching means straightening the elbow; the upper bone keeps its length of 1.
  EXPECT_NEAR(glm::distance(elbow->transform().position(), shoulder->transform().position()), 1.0f, 1e-4f);

  // Goals keep their weights between passes; an unknown goal is ignored.
  animator_->SetIKPositionWeight(static_cast<AvatarIKGoal>(9), 1.0f);
  EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(static_cast<AvatarIKGoal>(9)), 0.0f);
  // A goal that was never given a weight reads 0.
  EXPECT_FLOAT_EQ(animator_->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.0f);
}

}  // namespace
