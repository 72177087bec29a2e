#pragma once
// Mouse and stick look: turns its own object about the vertical axis and tilts the pitch
// transform (the camera) up and down.
#include "platform/engine/Component.h"

namespace kit {

/// The degrees per unit of look input a look has unless its scene says otherwise.
inline constexpr float kDegreesPerLookUnit = 60.0f;
/// Degrees one count of mouse motion turns a default look at `sensitivity`.
float MouseDegreesPerCount(float sensitivity);

class FpsLook : public engine::Component {
 public:
  /// Multiplies the look input from the mouse and the touch stick; the settings slider sets it.
  float sensitivity = 3.0f;
  /// Multiplies the look input from a gamepad's stick.
  float gamepadSensitivity = 3.0f;
  /// Moving the mouse or stick forward looks down.
  bool invertY = false;
  /// Degrees turned per unit of look input at sensitivity 1.
  float degreesPerUnit = kDegreesPerLookUnit;
  /// Pitch limits in degrees; negative looks up.
  float minimumPitch = -80.0f;
  float maximumPitch = 80.0f;
  /// Tilted for pitch; when empty the own object is.
  engine::Transform* pitchTransform = nullptr;
  /// Moves the view by itself: the kick of each shot. The reduced-motion setting clears it.
  bool motionEffects = true;
  /// Per second: how fast a kick settles (about a fifth of a second to nearly nothing).
  float kickRecovery = 14.0f;
  /// Degrees: the most the kicks of a burst add up to.
  float maximumKick = 6.0f;

  /// Degrees about the vertical axis.
  float horizontalAngle() const { return yaw_; }
  void SetHorizontalAngle(float degrees);
  float pitch() const { return pitch_; }
  void SetPitch(float degrees);
  /// Degrees the view is kicked up now, on top of pitch().
  float kick() const { return kick_; }

 protected:
  void Awake() override;
  void Update() override;
  /// Puts the game's ears where the eyes are, once the body has moved this frame.
  void LateUpdate() override;

 public:
  /// Jolts the view up by `degrees` (a shot's recoil), settling back by itself; nothing
  /// without motionEffects.
  void Kick(float degrees);

 private:
  void Apply();
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float kick_ = 0.0f;  // degrees up, settling to 0
};

}  // namespace kit
