#pragma once
// The player's single input source for the shooter kit: every frame it samples the on-screen
// controls and the engine's own input, debounces and combines them into the kit's plain fields.
#include "platform/engine/Component.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayerState.h"

class GameManager;

class InputControl : public engine::Component, public kit::KitInput {
 public:
  /// The kit's player on the same object, found once before the first frame.
  kit::KitPlayerState* PlayerComponent = nullptr;
  // fireHold ... xboxDpadDownPress: the kit's input fields (kit::KitInput), in the same order.
  /// D-pad latches: the press of the current hold in that direction was already reported.
  bool xbdpLstate = false;
  bool xbdpRstate = false;
  bool xbdpUstate = false;
  bool xbdpDstate = false;
  /// Crouch and sprint as their last press left them, when they switch rather than hold.
  bool crouchSwitchedOn = false;
  bool sprintSwitchedOn = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  /// Every field at rest (nothing held, pressed or deflected); the dead zone and modes stay.
  void Rest();
  void ReadMoveButtons();
  /// Off touch, the weapon keys reach every weapon the player owns (see the .cpp).
  void TakeWeaponKeys(GameManager& level);
  void ApplyDeadzone();
  // One D-pad axis: `negative` is left or down, `positive` right or up.
  struct DpadDirection {
    bool& hold;
    bool& press;
    bool& latch;
  };
  static void LatchDpad(float axis, DpadDirection negative, DpadDirection positive);
  /// A held action: the button's state, or with `mode` Toggle the state its presses switched.
  static bool HeldOrSwitched(kit::PressMode mode, const char* button, bool& switchedOn);
  void ReadRemainingFields();
};
