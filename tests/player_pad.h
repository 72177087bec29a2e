#pragma once
// A player's gamepad for the device tests: a virtual pad attached through SDL's joystick layer,
// so its buttons and sticks arrive as real game-controller events through the same event queue
// as player_devices.h's mouse and keyboard. Construct it after PlayerDevices (which starts video).
#include <SDL.h>

#include "player_devices.h"

class PlayerPad {
 public:
  explicit PlayerPad(PlayerDevices& devices) : devices_(devices) {
    // The hidden test window never has the keyboard focus, without which SDL drops pad input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "steelfield test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    devices_.Frames(2);  // the pad's arrival opens it as a game controller
  }
  ~PlayerPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    input::CloseGamepads();
  }
  bool ready() const { return joystick_ != nullptr; }

  /// A button pressed for one frame and let go.
  void Tap(SDL_GameControllerButton button) {
    Button(button, true);
    devices_.Frames(1);
    Button(button, false);
    devices_.Frames(1);
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  /// An axis from -32768 to 32767 (the triggers from 0).
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

 private:
  PlayerDevices& devices_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
