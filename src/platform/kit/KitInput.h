#pragma once
// What the shooter kit's player, weapons, camera and look read every frame: plain fields that
// the game's input mapping fills (the kit never samples devices itself). A component that fills
// them derives from this class; kit components find it with GetComponent<kit::KitInput>().
#include <glm/vec2.hpp>

namespace kit {

/// How an action answers its control: on while the control is held, or switched by each press.
enum class PressMode { Hold, Toggle };

class KitInput {
 public:
  virtual ~KitInput() = default;

  bool fireHold = false;
  bool firePress = false;
  bool reloadPress = false;
  bool fireModePress = false;
  bool jumpHold = false;
  bool jumpPress = false;
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  bool zoomHold = false;
  bool zoomPress = false;
  /// The zoom control is down now (zoom that lasts while held reads it).
  bool zoomDown = false;
  /// How zoom, crouch and sprint answer their controls; the player's settings choose.
  PressMode zoomMode = PressMode::Toggle;
  PressMode crouchMode = PressMode::Hold;
  PressMode sprintMode = PressMode::Hold;
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool useHold = false;
  bool usePress = false;
  bool usePressUp = false;
  bool toggleCameraHold = false;
  bool toggleCameraDown = false;
  bool grenadeHold = false;
  bool deadzonePress = false;
  bool meleePress = false;
  bool flashlightPress = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool helpPress = false;
  bool menuPress = false;
  bool pausePress = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool selectGrenPress = false;
  bool selectWeap1Press = false;
  bool selectWeap2Press = false;
  bool selectWeap3Press = false;
  bool selectWeap4Press = false;
  bool selectWeap5Press = false;
  bool selectWeap6Press = false;
  bool selectWeap7Press = false;
  bool selectWeap8Press = false;
  bool selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0.0f;
  bool leftHold = false;
  bool rightHold = false;
  bool forwardHold = false;
  bool backHold = false;
  float moveXButton = 0.0f;
  float moveYButton = 0.0f;
  /// Dead zone of the move stick, 0 to 1.
  float deadzone = 0.2f;
  glm::vec2 moveInput{0.0f};
  /// Strafe and walk, each about -1 to 1 (a key and a full stick together give 2).
  float moveX = 0.0f;
  float moveY = 0.0f;
  /// Look stick deflection times the frame's scaled seconds; the look applies sensitivity.
  float lookX = 0.0f;
  float lookY = 0.0f;
  /// The look came from a gamepad's stick this frame, which has a sensitivity of its own.
  bool lookFromGamepad = false;
  bool xboxDpadLeftHold = false;
  bool xboxDpadRightHold = false;
  bool xboxDpadUpHold = false;
  bool xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false;
  bool xboxDpadRightPress = false;
  bool xboxDpadUpPress = false;
  bool xboxDpadDownPress = false;
};

}  // namespace kit
