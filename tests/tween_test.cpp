/*
 * Runs tweens on objects in a small scene and compares the result after a known number of 0.1 s
 * frames. The fixture resets the engine and loads a scene holding one box; tests then start tweens
 * from Hash key-value arguments, advance time through RunSeconds, and read transforms, callback
 * values, Tween::Count or the captured log. Test time passes only in RunSeconds, so the order of
 * starting, pausing and stepping matters. The ease curves are checked directly, without frames.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Receiver.h"

using engine::Engine;
using engine::GameObject;
using tween::Hash;
using tween::Tween;

namespace {

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
 protected:
  // Also called by hand before each row of the table-driven tests. It leaves scene_ and box_
  // pointing at new objects, so pointers taken earlier must not be used afterwards.
  void SetUp() override {
    Engine::Reset();
    scene_ = &engine::SceneManager::LoadImmediately("Test", [](engine::Scene& s) { s.CreateObject("Box"); });
    box_ = scene_->Find("Box");
  }
  void TearDown() override { Engine::Reset(); }
  void RunSeconds(float seconds) {
    // The float division can land just below a whole number, and a plain cast would then drop a
    // frame; lround gives 12 frames for 1.2 s.
    Engine::RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
  float X() const { return box_->transform().position().x; }

  engine::Scene* scene_ = nullptr;
  GameObject* box_ = nullptr;
};

// Sample times count from the start of the tween and must not decrease, because the loop runs only
// the difference to the previous sample.
struct TimingCase {
  const char* name;
  tween::Args args;
  std::vector<std::pair<float, float>> samples;  // seconds since start -> expected x
  bool runningAtEnd;
};

TEST_F(TweenTest, TimeSpeedDelayAndLoopsPlaceTheObjectOnSchedule) {
  const glm::vec3 dest(10, 0, 0);
  // The distance is 10, so a linear x is ten times the fraction done. Speed 5 gives 10 / 5 = 2 s
  // and overrides the time of 1. A loop restarts at 0: 2.7 s is 0.7 into the third pass, x 7.
  // Ping-pong turns round: 1.2 s is 0.2 into the way back, x 8. With zero time the tween ends on
  // its first frame even though a loop was asked for.
  const std::vector<TimingCase> cases = {
      {"time", Hash("position", dest, "time", 1.0f, "easeType", "linear"), {{0.5f, 5}, {1.0f, 10}}, false},
      {"int time", Hash("position", dest, "time", 2, "easeType", "linear"), {{1.0f, 5}, {2.0f, 10}}, false},
      {"speed wins over time",
       Hash("position", dest, "time", 1.0f, "speed", 5.0f, "easeType", "linear"),
       {{1.0f, 5}, {2.0f, 10}},
       false},
      {"zero speed leaves time",
       Hash("position", dest, "time", 1.0f, "speed", 0.0f, "easeType", "linear"),
       {{0.5f, 5}},
       true},
      {"delay",
       Hash("position", dest, "time", 1.0f, "delay", 0.5f, "easeType", "linear"),
       {{0.5f, 0}, {1.0f, 5}, {1.5f, 10}},
       false},
      {"loop",
       Hash("position", dest, "time", 1.0f, "loopType", "loop", "easeType", "linear"),
       {{0.5f, 5}, {1.2f, 2}, {2.7f, 7}},
       true},
      {"pingPong by name",
       Hash("position", dest, "time", 1.0f, "loopType", "pingPong", "easeType", "linear"),
       {{0.5f, 5}, {1.2f, 8}, {2.3f, 3}},
       true},
      {"pingPong by value",
       Hash("position", dest, "time", 1.0f, "loopType", tween::LoopType::PingPong, "easeType",
            tween::EaseType::Linear),
       {{1.0f, 10}, {2.0f, 0}},
       true},
      {"zero time jumps to the end",
       Hash("position", dest, "time", 0.0f, "loopType", "loop"),
       {{0.1f, 10}},
       false},
      {"eased end lands exactly",
       Hash("position", dest, "time", 1.0f, "easeType", "easeOutBounce"),
       {{1.0f, 10}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Tween::MoveTo(box_, c.args);
    float now = 0.0f;
    for (const auto& [at, x] : c.samples) {
      RunSeconds(at - now);
      now = at;
      EXPECT_NEAR(X(), x, 1e-3f) << "at " << at << " s";
    }
    EXPECT_EQ(Tween::Count(box_), c.runningAtEnd ? 1 : 0);
  }
}

TEST_F(TweenTest, EaseNamesMapToCurvesThatStartAndEndInPlace) {
  for (const char* name : {"easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInOutSine", "easeOutBounce",
                           "easeInExpo", "easeInOutExpo", "easeOutElastic", "spring", "EASEINOUTCUBIC"}) {
    SCOPED_TRACE(name);
    auto ease = tween::EaseNamed(name);
    ASSERT_TRUE(ease.has_value());
    EXPECT_NEAR(tween::Ease(*ease, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(tween::Ease(*ease, 1.0f), 1.0f, 1e-3f);
  }
  // Halfway through, an ease-in must lag behind linear and an ease-out must lead it; the end
  // points checked above could not tell them apart.
  EXPECT_LT(tween::Ease(tween::EaseType::EaseInQuad, 0.5f), 0.5f);
  EXPECT_GT(tween::Ease(tween::EaseType::EaseOutQuad, 0.5f), 0.5f);
  EXPECT_GT(tween::Ease(tween::EaseType::Spring, 0.4f), 1.0f);  // swings past the end
  EXPECT_FALSE(tween::EaseNamed("punchy").has_value());
}

TEST_F(TweenTest, IsLocalMovesInTheParentsSpace) {
  GameObject* parent = scene_->CreateObject("Parent");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* local = scene_->CreateObject("Local", &parent->transform());
  GameObject* world = scene_->CreateObject("World", &parent->transform());
  // Both get the same destination under a parent at x 100: local 10 ends at world 110, while
  // without isLocal the target is world 10 whatever the parent's offset.
  Tween::MoveTo(local, Hash("position", glm::vec3(10, 0, 0), "time", 0.5f, "isLocal", true));
  Tween::MoveTo(world, Hash("position", glm::vec3(10, 0, 0), "time", 0.5f));
  RunSeconds(1.0f);
  EXPECT_NEAR(local->transform().position().x, 110.0f, 1e-3f);
  EXPECT_NEAR(world->transform().position().x, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensRunWhilePausedAndScaledOnesStandStill) {
  GameObject* pulse = scene_->CreateObject("Pulse");
  Tween::ScaleTo(pulse, Hash("scale", glm::vec3(2), "time", 1.0f, "easeType", "easeOutSine", "loopType",
                             "pingPong", "ignoretimescale", true));
  Tween::ScaleTo(box_, Hash("scale", glm::vec3(2), "time", 1.0f, "delay", 0.2f));
  // Frames still run but scaled time stands still, so the box may not even use up its 0.2 s delay.
  engine::Time::timeScale = 0.0f;
  RunSeconds(1.0f);
  EXPECT_NEAR(pulse->transform().localScale().x, 2.0f, 1e-3f);
  RunSeconds(1.0f);
  EXPECT_NEAR(pulse->transform().localScale().x, 1.0f, 1e-3f);
  RunSeconds(0.5f);
  // Half a second into the third leg, going forward again: the sine ease-out gives sin(pi / 4),
  // about 0.707, so the scale is about 1.707.
  EXPECT_NEAR(pulse->transform().localScale().x, 1.0f + std::sin(0.25f * 3.14159265f), 1e-3f);
  EXPECT_EQ(box_->transform().localScale(), glm::vec3(1));
  engine::Time::timeScale = 1.0f;
  RunSeconds(1.2f);
  EXPECT_NEAR(box_->transform().localScale().x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, RotationKeysAndTurns) {
  struct Case {
    const char* name;
    bool by;
    tween::Args args;
    glm::vec3 start, expect;
  };
  // The by row adds to its start, 30 + 90 = 120; the other rows name the final angle, so their
  // start matters only for the path taken.
  const std::vector<Case> cases = {
      {"rotation number turns about z", false, Hash("rotation", 90.0f, "time", 0.5f), {0, 0, 0}, {0, 0, 90}},
      {"single axis key", false, Hash("y", 45.0f, "time", 0.5f), {0, 0, 0}, {0, 45, 0}},
      {"euler vector", false, Hash("rotation", glm::vec3(0, 30, 60), "time", 0.5f), {0, 0, 0}, {0, 30, 60}},
      {"to goes the short way",
       false,
       Hash("rotation", 10.0f, "time", 1.0f, "easeType", "linear"),
       {0, 0, 350},
       {0, 0, 10}},
      {"by amount", true, Hash("amount", 90.0f, "time", 0.5f), {0, 0, 30}, {0, 0, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    box_->transform().SetLocalEulerAngles(c.start);
    if (c.by)
      Tween::RotateBy(box_, c.args);
    else
      Tween::RotateTo(box_, c.args);
    RunSeconds(1.0f);
    const glm::quat expect = engine::Transform::EulerToQuat(c.expect);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its magnitude is compared.
    EXPECT_NEAR(std::abs(glm::dot(box_->transform().rotation(), expect)), 1.0f, 1e-4f);
  }
  // Halfway from 350 to 10 the short way is 0, not 180.
  SetUp();
  // The end check in the table passes whichever way the box turned, so this case samples the
  // middle, where the short way crosses the identity rotation.
  box_->transform().SetLocalEulerAngles({0, 0, 350});
  Tween::RotateTo(box_, Hash("rotation", 10.0f, "time", 1.0f, "easeType", "linear"));
  RunSeconds(0.5f);
  EXPECT_NEAR(std::abs(glm::dot(box_->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

TEST_F(TweenTest, ScaleByAndMoveByAreRelative) {
  box_->transform().SetPosition({1, 0, 0});
  box_->transform().SetLocalEulerAngles({0, 90, 0});  // own forward is world +X
  box_->transform().SetLocalScale({2, 2, 2});
  // The amount follows the box's own axes: 3 along its forward becomes +3 in world x, so 1 + 3 =
  // 4. The pose must be set first.
  Tween::MoveBy(box_, Hash("amount", glm::vec3(0, 0, 3), "time", 0.5f));
  Tween::ScaleBy(box_, Hash("amount", 1.5f, "time", 0.5f));
  RunSeconds(1.0f);
  EXPECT_NEAR(X(), 4.0f, 1e-3f);
  EXPECT_NEAR(box_->transform().localScale().y, 3.0f, 1e-3f);
}

// A component that offers a named update callback, like a sliding panel does.
class Slider : public engine::Component, public tween::Receiver {
 public:
  std::vector<glm::vec2> positions;

 protected:
  void Awake() override {
    RegisterTweenCallback("MoveUI", tween::Vec2Callback([this](glm::vec2 p) { positions.push_back(p); }));
  }
};

TEST_F(TweenTest, ValueTweensCallTheirCallbackFromFromToTo) {
  std::vector<float> seen;
  Tween::ValueTo(box_, Hash("from", 2.0f, "to", 4.0f, "time", 1.0f, "easeType", "linear", "onupdate",
                            tween::FloatCallback([&](float v) { seen.push_back(v); })));
  auto* slider = box_->AddComponent<Slider>();
  // A distance of 30 at speed 30 takes 1 s after the delay, so both tweens end within the 2 s run.
  Tween::ValueTo(box_, Hash("to", glm::vec2(30, 0), "from", glm::vec2(0, 0), "speed", 30.0f, "delay", 0.01f,
                            "onupdatetarget", box_, "onupdate", "MoveUI"));
  RunSeconds(2.0f);
  // One call per frame over 1 s makes 10. The first comes after a frame has passed, 2 + 2 * 0.1 =
  // 2.2, so the start value itself is not reported.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_NEAR(seen.front(), 2.2f, 1e-3f);
  EXPECT_FLOAT_EQ(seen.back(), 4.0f);
  ASSERT_FALSE(slider->positions.empty());
  EXPECT_EQ(slider->positions.back(), glm::vec2(30, 0));
  EXPECT_EQ(Tween::Count(box_), 0);

  // Already at the destination: one call with the destination, no movement.
  slider->positions.clear();
  // With no distance to cover, the speed leaves no time to run, yet the receiver must still hear
  // the final value exactly once.
  Tween::ValueTo(box_, Hash("to", glm::vec2(30, 0), "from", glm::vec2(30, 0), "speed", 30.0f, "delay", 0.01f,
                            "onupdatetarget", box_, "onupdate", "MoveUI"));
  RunSeconds(0.5f);
  EXPECT_EQ(slider->positions, std::vector<glm::vec2>{glm::vec2(30, 0)});
}

TEST_F(TweenTest, TweensOnDestroyedObjectsStopSilently) {
  GameObject* panel = scene_->CreateObject("Panel");
  panel->AddComponent<Slider>();
  Tween::MoveTo(box_, Hash("position", glm::vec3(10, 0, 0), "time", 1.0f));
  Tween::ValueTo(box_, Hash("from", glm::vec2(0), "to", glm::vec2(5), "time", 1.0f, "onupdatetarget", panel,
                            "onupdate", "MoveUI"));
  RunSeconds(0.3f);
  EXPECT_EQ(Tween::Count(box_), 2);
  engine::LogCapture log;
  scene_->Destroy(panel);
  RunSeconds(0.2f);
  EXPECT_EQ(Tween::Count(box_), 1);  // the value tween lost its callback's owner
  scene_->Destroy(box_);
  RunSeconds(1.0f);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, StopEndsTweensWhereTheyStandAndANewMoveReplacesTheOld) {
  Tween::MoveTo(box_, Hash("position", glm::vec3(10, 0, 0), "time", 1.0f, "easeType", "linear"));
  Tween::ScaleTo(box_, Hash("scale", glm::vec3(3), "time", 1.0f));
  RunSeconds(0.5f);
  // Only the move stops, halfway at x 5; the scale must still reach 3 in the next second.
  Tween::Stop(box_, tween::Kind::Move);
  RunSeconds(1.0f);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  EXPECT_NEAR(box_->transform().localScale().x, 3.0f, 1e-3f);

  // Had this move survived the next one, it would finish later and leave the box at 100, since the
  // frames below outlast both.
  Tween::MoveTo(box_, Hash("position", glm::vec3(100, 0, 0), "time", 1.0f));
  Tween::MoveTo(box_, Hash("position", glm::vec3(-5, 0, 0), "time", 0.5f));
  RunSeconds(0.2f);
  EXPECT_EQ(Tween::Count(box_), 1);
  RunSeconds(1.0f);
  EXPECT_NEAR(X(), -5.0f, 1e-3f);
  Tween::Stop(box_);
  Tween::Stop(nullptr);
}

TEST_F(TweenTest, MistypedArgumentsAreIgnoredWithAWarning) {
  engine::LogCapture log;
  // Four faults in one call: time, loopType and easeType each draw a warning, the misspelt key is
  // ignored, and the move still runs to x 10.
  Tween::MoveTo(box_, Hash("position", glm::vec3(10, 0, 0), "time", std::nanf(""), "loopType", "sideways",
                           "easeType", "wobbly", "postion", 3.0f));
  Tween::ScaleTo(box_, Hash("time", 1.0f));                                    // no destination
  Tween::ValueTo(box_, Hash("from", 1.0f, "to", glm::vec3(1), "time", 1.0f));  // mismatched kinds
  Tween::ValueTo(box_, Hash("from", 1.0f, "to", 2.0f, "onupdate", "Missing"));
  Tween::MoveTo(nullptr, Hash("position", glm::vec3(1)));
  Tween::ValueTo(box_, Hash("from", 1.0f, "to", 2.0f));  // no callback
  RunSeconds(1.0f);
  EXPECT_NEAR(X(), 10.0f, 1e-3f);  // a bad time falls back to one second
  EXPECT_TRUE(log.ContainsPrefix("Tween argument \"time\""));
  EXPECT_TRUE(log.ContainsPrefix("Tween argument \"loopType\""));
  EXPECT_TRUE(log.ContainsPrefix("Tween argument \"easeType\""));
  EXPECT_TRUE(log.Contains("Tween argument \"postion\" is not known; ignored"));
  EXPECT_TRUE(log.Contains("Tween on 'Box' has no destination; ignored"));
  EXPECT_TRUE(
      log.Contains("Value tween on 'Box' finds no update callback named \"Missing\" on 'Box'; ignored"));
  // The move has finished, and none of the rejected calls may leave a tween behind.
  EXPECT_EQ(Tween::Count(box_), 0);
}

TEST_F(TweenTest, TweensPauseWhileTheirObjectIsHidden) {
  Tween::MoveTo(box_, Hash("position", glm::vec3(10, 0, 0), "time", 1.0f, "easeType", "linear"));
  RunSeconds(0.5f);
  // Half the path is done. The 2 s spent hidden must not count, or the move would be over before
  // the box is shown again.
  box_->SetActive(false);
  RunSeconds(2.0f);
  box_->SetActive(true);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(), 10.0f, 1e-3f);
}

}  // namespace
