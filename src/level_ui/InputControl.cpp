#include "level_ui/InputControl.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>

#include "front_end/GameSettings.h"
#include "level/GameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"

using input::Input;
using input::VirtualInput;

void InputControl::Start() {
  PlayerComponent = GetComponent<kit::KitPlayerState>();
  // The player's look and field of view as the settings left them.
  if (auto* look = GetComponent<kit::FpsLook>())
    GameSettings::ApplyToPlayer(*look, GetComponent<kit::WeaponInventory>(),
                                GetComponentInChildren<render::Camera>(), this);
}

void InputControl::Update() {
  // 1. No player, or a restart in progress: nothing fires; everything else keeps its last value.
  if (!PlayerComponent || PlayerComponent->restarting()) {
    fireHold = false;
    return;
  }
  // 2. Movement keys.
  ReadMoveButtons();
  // 3. Move stick through the dead zone.
  ApplyDeadzone();
  // 4. Keys and stick add up unclamped.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;
  // 5. Look stick in scaled time, so a paused game does not turn.
  lookX = VirtualInput::GetAxis("Horizontal1") * engine::Time::deltaTime();
  lookY = VirtualInput::GetAxis("Vertical1") * engine::Time::deltaTime();
  lookFromGamepad = VirtualInput::table().AxisDrivenBy("Horizontal1") == input::Source::Gamepad ||
                    VirtualInput::table().AxisDrivenBy("Vertical1") == input::Source::Gamepad;
  // 6. and 7. Fire and zoom hold for exactly the frame after their press.
  fireHold = firePress;
  const bool wasZoomHold = zoomHold;
  zoomHold = zoomPress;
  if (zoomHold && !wasZoomHold) engine::Debug::Log("coming here to zoom ");
  // 8. D-pad edges, X then Y.
  LatchDpad(Input::GetAxis("Xbox Dpad X"), {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate},
            {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate});
  LatchDpad(Input::GetAxis("Xbox Dpad Y"), {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate},
            {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate});
  // 9. Everything else, read fresh.
  ReadRemainingFields();
  // While the intro plays the player only watches: no device moves, fires, reloads, jumps,
  // switches weapons or takes a pickup. The controls are still read, so that a press made
  // during the intro is spent then and does not fire when play begins.
  if (GameManager::instance && GameManager::instance->IntroPlaying()) Rest();
}

void InputControl::Rest() {
  kit::KitInput rest;
  rest.deadzone = deadzone;
  rest.zoomMode = zoomMode;
  rest.crouchMode = crouchMode;
  rest.sprintMode = sprintMode;
  static_cast<kit::KitInput&>(*this) = rest;
  crouchSwitchedOn = sprintSwitchedOn = false;
}

void InputControl::ReadMoveButtons() {
  leftHold = Input::GetButton("Left");
  rightHold = Input::GetButton("Right");
  forwardHold = Input::GetButton("Forward");
  backHold = Input::GetButton("Back");
  moveXButton = leftHold == rightHold ? 0.0f : (rightHold ? 1.0f : -1.0f);
  moveYButton = forwardHold == backHold ? 0.0f : (forwardHold ? 1.0f : -1.0f);
}

void InputControl::ApplyDeadzone() {
  const glm::vec2 v(VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical"));
  const float length = glm::length(v);
  // A dead zone of 1 or more (or not a number) leaves no live travel; the stick reads centred.
  if (length <= 0.0f || length < deadzone || !(deadzone < 1.0f)) {
    moveInput = glm::vec2(0.0f);
    return;
  }
  moveInput = v / length * ((length - deadzone) / (1.0f - deadzone));
}

bool InputControl::HeldOrSwitched(kit::PressMode mode, const char* button, bool& switchedOn) {
  if (mode == kit::PressMode::Hold) {
    switchedOn = false;
    return VirtualInput::GetButton(button);
  }
  if (VirtualInput::GetButtonDown(button)) switchedOn = !switchedOn;
  return switchedOn;
}

void InputControl::LatchDpad(float axis, DpadDirection negative, DpadDirection positive) {
  auto engage = [](DpadDirection on, DpadDirection off) {
    on.hold = true;
    off.hold = off.press = off.latch = false;
    on.press = !on.latch;
    on.latch = true;
  };
  if (axis > 0.0f) {
    engage(positive, negative);
  } else if (axis < 0.0f) {
    engage(negative, positive);
  } else {
    negative.hold = negative.press = negative.latch = false;
    positive.hold = positive.press = positive.latch = false;
  }
}

void InputControl::ReadRemainingFields() {
  mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
  firePress = VirtualInput::GetButton("Fire");
  zoomPress = VirtualInput::GetButtonDown("Zoom");
  reloadPress = VirtualInput::GetButtonDown("Reload");
  fireModePress = Input::GetButtonDown("Fire Mode");
  jumpHold = VirtualInput::GetButton("Jump");
  jumpPress = VirtualInput::GetButtonDown("Jump");
  zoomDown = VirtualInput::GetButton("Zoom");
  crouchHold = HeldOrSwitched(crouchMode, "Crouch", crouchSwitchedOn);
  proneHold = Input::GetButton("Prone");
  sprintHold = HeldOrSwitched(sprintMode, "Sprint", sprintSwitchedOn);
  leanLeftHold = Input::GetButton("Lean Left");
  leanRightHold = Input::GetButton("Lean Right");
  useHold = VirtualInput::GetButton("Use");
  usePress = VirtualInput::GetButtonDown("Use");
  usePressUp = VirtualInput::GetButtonUp("Use");
  toggleCameraHold = Input::GetButton("Toggle Camera");
  toggleCameraDown = Input::GetButtonDown("Toggle Camera");
  grenadeHold = Input::GetButton("Throw Grenade");
  deadzonePress = Input::GetButtonDown("Toggle Deadzone Aiming");
  meleePress = Input::GetButtonDown("Melee Attack");
  flashlightPress = Input::GetButtonDown("Toggle Flashlight");
  holsterPress = Input::GetButtonDown("Holster Weapon");
  dropPress = Input::GetButtonDown("Drop Weapon");
  bulletTimePress = Input::GetButtonDown("Bullet Time");
  helpPress = Input::GetButtonDown("Help");
  menuPress = Input::GetButtonDown("Main Menu");
  pausePress = Input::GetButtonDown("Pause");
  selectNextPress = VirtualInput::GetButtonDown("Next");
  selectPrevPress = Input::GetButtonDown("Select Previous Weapon");
  selectGrenPress = Input::GetButtonDown("Select Next Grenade");
  selectWeap1Press = VirtualInput::GetButtonDown("Select Weapon 1");
  selectWeap2Press = VirtualInput::GetButtonDown("Select Weapon 2");
  selectWeap3Press = VirtualInput::GetButtonDown("Select Weapon 3");
  selectWeap4Press = VirtualInput::GetButtonDown("Select Weapon 4");
  selectWeap5Press = VirtualInput::GetButtonDown("Select Weapon 5");
  selectWeap6Press = VirtualInput::GetButtonDown("Select Weapon 6");
  selectWeap7Press = VirtualInput::GetButtonDown("Select Weapon 7");
  selectWeap8Press = VirtualInput::GetButtonDown("Select Weapon 8");
  selectWeap9Press = VirtualInput::GetButtonDown("Select Weapon 9");
  selectWeap0Press = VirtualInput::GetButtonDown("Select Weapon 0");
  // The switch button is out of reach under the mission dialog and the pause; so are its keys.
  GameManager* level = GameManager::instance;
  if (level && !input::InputScheme::touch() && level->LevelStarted() && engine::Time::timeScale > 0.0f)
    TakeWeaponKeys(*level);
}

void InputControl::TakeWeaponKeys(GameManager& level) {
  // The touch screen has the switch button beside the kit's next-weapon button; off touch the
  // next-weapon key (换枪 in the settings) and the pad's shoulder are that switch button.
  if (selectNextPress) {
    level.ChangeWeaponButtonPressed();
    selectNextPress = false;
  }
  // A weapon key also raises an owned weapon the level has not put in hand yet.
  bool* const numbered[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                            &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                            &selectWeap8Press, &selectWeap9Press};
  for (int i = 0; i < static_cast<int>(std::size(numbered)); ++i)
    if (*numbered[i] && level.weapon && !level.weapon->weapons[i].carried && level.SelectOwnedWeapon(i))
      *numbered[i] = false;
}
