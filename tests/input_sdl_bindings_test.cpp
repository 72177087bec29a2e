/*
 * Feeds hand-built SDL events to HandleSdlEvent and checks which named buttons and axes they reach
 * in Input and VirtualInput. Events only change the tables' pending state, so a tick must follow
 * before the result can be read. No SDL window or real device takes part.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualInput.h"

using input::Input;
using input::VirtualInput;

namespace {

class SdlBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    Input::Reset();
    VirtualInput::Reset();
  }
  void TearDown() override { SetUp(); }
  static void Frame() { engine::Engine::Tick(1.0f / 60.0f); }

  // Only the fields set here carry meaning; the rest of the event is zeroed. Keys are given by
  // scancode, which is a position on the keyboard and not a character.
  static void Key(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    input::HandleSdlEvent(e, false);
  }
  // Raw SDL values run from -32768 to 32767 for sticks, with positive Y pointing down, and from 0
  // to 32767 for triggers.
  static void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    input::HandleSdlEvent(e, false);
  }
  static void PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input::HandleSdlEvent(e, false);
  }
};

TEST_F(SdlBindings, KeysDriveEngineAndVirtualButtonsAndFocusLossLetsGo) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_0, true);
  Frame();
  EXPECT_TRUE(Input::GetButton("Forward"));
  EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
  EXPECT_TRUE(VirtualInput::GetButtonDown("Select Weapon 0"));
  // No key-up came before this event, so Space is still held and only the repeat flag marks it as
  // no new press.
  Key(SDL_SCANCODE_SPACE, true, /*repeat=*/true);
  Frame();
  EXPECT_FALSE(VirtualInput::GetButtonDown("Jump")) << "key repeat is not a new press";
  // No key-up events are sent for W or Space; losing focus alone has to release them in both
  // tables, and the release still shows as a normal up edge.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input::HandleSdlEvent(focus, false);
  Frame();
  EXPECT_FALSE(Input::GetButton("Forward"));
  EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
}

TEST_F(SdlBindings, GamepadSticksPointUpAsPositiveAndDpadFeedsItsAxes) {
  PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick pushed forward
  PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1000);   // within the drift allowance
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Frame();
  // SDL's up is negative, so the sign is flipped, and full deflection reads exactly 1.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
  EXPECT_TRUE(VirtualInput::GetButton("Fire"));
  EXPECT_EQ(Input::GetAxis("Xbox Dpad X"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Xbox Dpad Y"), 1.0f);
  PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  // The trigger has a lower threshold for release than for press, so a value wavering around one
  // point does not fire repeatedly: 30000 presses, 14000 keeps it pressed, 0 releases.
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000);  // between the thresholds: still pressed
  Frame();
  EXPECT_EQ(Input::GetAxis("Xbox Dpad X"), 0.0f) << "left and right together cancel";
  EXPECT_TRUE(VirtualInput::GetButton("Fire"));
  PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Frame();
  EXPECT_FALSE(VirtualInput::GetButton("Fire"));
}

}  // namespace
