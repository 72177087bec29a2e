/*
 * Drives an InputControl component through whole engine ticks and checks the public fields it
 * fills from the two input tables, Input and VirtualInput. A test sets buttons or axes, ticks,
 * then reads the fields, so a change shows only after the following tick. The tables and the time
 * scale are static state shared with other tests, so the fixture resets them on both sides of each
 * test and builds a new scene with a player and its control on one object.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

#include "level_ui/InputControl.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsPlayer.h"

using input::Input;
using input::VirtualInput;

namespace {

class InputControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::timeScale = 1.0f;
    Input::Reset();
    VirtualInput::Reset();
    engine::SceneManager::LoadImmediately("GamePlay", [this](engine::Scene& s) {
      // This local object hides the fixture's member of the same name, which is why the next line
      // writes through this->.
      engine::GameObject* player = s.CreateObject("Player");
      this->player = player->AddComponent<kit::FpsPlayer>();
      control = player->AddComponent<InputControl>();
    });
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    Input::Reset();
    VirtualInput::Reset();
    engine::Engine::Reset();
  }
  // One tick of 1/60 s; the look test's expected values divide by the same 60.
  static void Frame() { engine::Engine::Tick(1.0f / 60.0f); }

  kit::FpsPlayer* player = nullptr;
  InputControl* control = nullptr;
};

// fireHold trails firePress by one frame. Tick 1 gives press without hold, tick 2 gives hold
// without press because the button was let go, and tick 3 clears the hold.
TEST_F(InputControlTest, FireHeldForOneFrameHoldsFireForTheNextFrameOnly) {
  VirtualInput::PressButton("Fire");
  Frame();
  EXPECT_TRUE(control->firePress);
  EXPECT_FALSE(control->fireHold);
  VirtualInput::ReleaseButton("Fire");
  Frame();
  EXPECT_FALSE(control->firePress);
  EXPECT_TRUE(control->fireHold);
  Frame();
  EXPECT_FALSE(control->fireHold);
}

// Zoom is never released here, yet zoomHold ends on the third frame: zoomPress reports only the
// press edge, and zoomHold repeats that edge one frame later. The single log line is counted over
// all three frames.
TEST_F(InputControlTest, ZoomPressShowsOneFrameThenHoldsOneFrameWithOneLogLine) {
  engine::LogCapture log;
  VirtualInput::PressButton("Zoom");
  Frame();
  EXPECT_TRUE(control->zoomPress);
  EXPECT_FALSE(control->zoomHold);
  Frame();  // still held down: the press was last frame's
  EXPECT_FALSE(control->zoomPress);
  EXPECT_TRUE(control->zoomHold);
  Frame();
  EXPECT_FALSE(control->zoomHold);
  EXPECT_EQ(log.Count("coming here to zoom "), 1);
}

// The dead zone acts on the stick's length, and the live travel left over is stretched back to
// 0..1: 0.6 with a zone of 0.2 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The (0.6, 0.8) case has length
// 1 and so stays as it is; treating each axis alone would turn it into (0.5, 0.75).
TEST_F(InputControlTest, MoveStickPassesThroughTheDeadZone) {
  struct Case {
    glm::vec2 stick;
    float deadzone;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{0.1f, 0.0f}, 0.2f, {0.0f, 0.0f}},
      {{0.2f, 0.0f}, 0.2f, {0.0f, 0.0f}},
      {{0.6f, 0.0f}, 0.2f, {0.5f, 0.0f}},
      {{0.0f, -0.6f}, 0.2f, {0.0f, -0.5f}},
      {{1.0f, 0.0f}, 0.2f, {1.0f, 0.0f}},
      {{0.6f, 0.8f}, 0.2f, {0.6f, 0.8f}},
      {{0.6f, 0.0f}, 0.0f, {0.6f, 0.0f}},
      // A centred stick has no direction, and dead zones that leave no live travel read centred:
      // neither divides by zero.
      {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
      {{1.0f, 0.0f}, 1.0f, {0.0f, 0.0f}},
      {{1.0f, 0.0f}, std::numeric_limits<float>::quiet_NaN(), {0, 0}},
  };
  for (const Case& c : cases) {
    // The cases share one control and one table, so each case must set the zone and both axes, or
    // the previous case's values would carry over.
    control->deadzone = c.deadzone;
    VirtualInput::SetAxis("Horizontal", c.stick.x);
    VirtualInput::SetAxis("Vertical", c.stick.y);
    Frame();
    SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << "," << c.stick.y << " dead zone "
                                    << c.deadzone);
    EXPECT_NEAR(control->moveInput.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(control->moveInput.y, c.expected.y, 1e-5f);
    // No key is held in this test, so the key part of moveX is zero and it must equal the stick
    // part exactly.
    EXPECT_EQ(control->moveX, control->moveInput.x);
  }
}

TEST_F(InputControlTest, MoveKeysCancelInPairsAndAddToTheStickUnclamped) {
  struct Case {
    const char* keys[2];
    float moveXButton, moveYButton;
  };
  const Case cases[] = {
      {{"Left", "Right"}, 0, 0},  {{"Forward", "Back"}, 0, 0},  {{"Left", nullptr}, -1, 0},
      {{"Right", nullptr}, 1, 0}, {{"Forward", nullptr}, 0, 1}, {{"Back", "Left"}, -1, -1},
  };
  for (const Case& c : cases) {
    // A null second entry marks a case with a single key.
    for (const char* key : c.keys)
      if (key) Input::PressButton(key);
    Frame();
    EXPECT_EQ(control->moveXButton, c.moveXButton) << c.keys[0];
    EXPECT_EQ(control->moveYButton, c.moveYButton) << c.keys[0];
    // Let go before the next case, or its keys would add to this one's. No tick comes between,
    // which works without relying on tap handling because neighbouring cases share no key.
    for (const char* key : c.keys)
      if (key) Input::ReleaseButton(key);
  }
  Input::PressButton("Right");
  VirtualInput::SetAxis("Horizontal", 1.0f);
  Frame();
  // A full stick maps to 1 under any dead zone below 1, so the sum is 1 from the key plus 1 from
  // the stick.
  EXPECT_FLOAT_EQ(control->moveX, 2.0f);
}

TEST_F(InputControlTest, RestartingFreezesEveryFieldButForcesFireHoldOff) {
  VirtualInput::PressButton("Fire");
  VirtualInput::SetAxis("Horizontal", 1.0f);
  VirtualInput::SetAxis("Horizontal1", 0.5f);
  Input::PressButton("Forward");
  // Two ticks, because fireHold needs a firePress in the frame before. Fire stays held, and
  // firePress stays true with it.
  Frame();
  Frame();
  ASSERT_TRUE(control->fireHold);
  const float moveX = control->moveX, moveY = control->moveY, lookX = control->lookX;
  player->restartInProgress = true;
  // The stick, look axis and key all change while the restart runs, so a field that was still
  // being updated would differ from its saved value. The comparisons are exact because the values
  // must be left alone, not worked out again.
  VirtualInput::SetAxis("Horizontal", -1.0f);
  VirtualInput::SetAxis("Horizontal1", -0.5f);
  Input::ReleaseButton("Forward");
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(control->fireHold);
    EXPECT_EQ(control->moveX, moveX);
    EXPECT_EQ(control->moveY, moveY);
    EXPECT_EQ(control->lookX, lookX);
    EXPECT_TRUE(control->firePress);
  }
}

TEST_F(InputControlTest, WithoutAPlayerNothingFires) {
  // This drops the fixture's scene, so the test must use the control it finds in its own scene.
  // The object there is named Player but carries no FpsPlayer.
  engine::Engine::Reset();
  auto& scene = engine::SceneManager::LoadImmediately(
      "Lonely", [](engine::Scene& s) { s.CreateObject("Player")->AddComponent<InputControl>(); });
  auto* lonely = scene.FindObjectOfType<InputControl>();
  VirtualInput::PressButton("Fire");
  // A second tick is needed because a fire hold could show no earlier than that.
  Frame();
  Frame();
  EXPECT_EQ(lonely->PlayerComponent, nullptr);
  EXPECT_FALSE(lonely->fireHold);
  EXPECT_FALSE(lonely->firePress);
}

TEST_F(InputControlTest, DpadHeldRightPressesOnlyInTheFirstFrame) {
  Input::SetAxis("Xbox Dpad X", 1.0f);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_TRUE(control->xboxDpadRightHold) << frame;
    // The press must be true in frame 0 and false afterwards, while the hold stays true as long as
    // the axis does. The latch xbdpRstate suppresses the repeats and clears once the axis is back
    // at zero.
    EXPECT_EQ(control->xboxDpadRightPress, frame == 0) << frame;
    EXPECT_FALSE(control->xboxDpadLeftHold);
  }
  Input::SetAxis("Xbox Dpad X", 0.0f);
  Frame();
  EXPECT_FALSE(control->xboxDpadRightHold);
  EXPECT_FALSE(control->xbdpRstate);
}

// Each direction has its own latch. The axis goes from -1 to 1 with no centred frame between, so
// the hold on one side has to clear the other side's latch; otherwise the final swing back to the
// left would give no press.
TEST_F(InputControlTest, DpadJumpingFromLeftToRightPressesRightOnce) {
  Input::SetAxis("Xbox Dpad Y", -1.0f);
  Input::SetAxis("Xbox Dpad X", -1.0f);
  Frame();
  EXPECT_TRUE(control->xboxDpadLeftPress);
  EXPECT_TRUE(control->xboxDpadDownPress);
  Input::SetAxis("Xbox Dpad X", 1.0f);
  Frame();
  EXPECT_FALSE(control->xboxDpadLeftPress);
  EXPECT_FALSE(control->xboxDpadLeftHold);
  EXPECT_TRUE(control->xboxDpadRightPress);
  EXPECT_FALSE(control->xboxDpadDownPress) << "Y keeps its own latch";
  EXPECT_TRUE(control->xboxDpadDownHold);
  Frame();
  EXPECT_FALSE(control->xboxDpadRightPress);
  EXPECT_TRUE(control->xboxDpadRightHold);
  Input::SetAxis("Xbox Dpad X", -1.0f);
  Frame();
  EXPECT_TRUE(control->xboxDpadLeftPress) << "the left latch was cleared by the right hold";
}

// The look fields are the axis times the game time of the frame, so 0.5 gives 0.5 / 60. With a
// time scale of 0 that time is zero and the look stops, although the sticks are still deflected.
TEST_F(InputControlTest, LookScalesWithGameTimeAndStopsWhenPaused) {
  VirtualInput::SetAxis("Horizontal1", 0.5f);
  VirtualInput::SetAxis("Vertical1", -1.0f);
  Frame();
  EXPECT_FLOAT_EQ(control->lookX, 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(control->lookY, -1.0f / 60.0f);
  engine::Time::timeScale = 0.0f;
  Frame();
  EXPECT_EQ(control->lookX, 0.0f);
  EXPECT_EQ(control->lookY, 0.0f);
}

TEST_F(InputControlTest, OtherFieldsFollowTheirButtons) {
  VirtualInput::PressButton("Use");
  VirtualInput::PressButton("Select Weapon 0");
  Input::PressButton("Pause");
  Input::table().AddAxisDelta("Mouse Scroll Wheel", -1.0f, input::Source::Mouse);
  Frame();
  EXPECT_TRUE(control->useHold && control->usePress && !control->usePressUp);
  EXPECT_TRUE(control->selectWeap0Press && !control->selectWeap1Press);
  EXPECT_TRUE(control->pausePress);
  EXPECT_EQ(control->mouseWheel, -1.0f);
  VirtualInput::ReleaseButton("Use");
  Frame();
  EXPECT_TRUE(!control->useHold && !control->usePress && control->usePressUp);
  // Neither button was released, so these fields going false shows that they follow the press edge
  // and not the held state.
  EXPECT_FALSE(control->selectWeap0Press || control->pausePress);
  EXPECT_EQ(control->mouseWheel, 0.0f);
}

}  // namespace
