#pragma once
// Mouse and stick look: turns its own object about the vertical axis and tilts the pitch
// transform (the camera) up and down.
#include "platform/engine/Component.h"

namespace kit {

class FpsLook : public engine::Component {
 public:
  /// Multiplies the look input from the mouse and the touch stick; the settings slider sets it.
  float sensitivity = 3.0f;
  /// Multiplies the look input from a gamepad's stick.
  float gamepadSensitivity = 3.0f;
  /// Moving the mouse or stick forward looks down.
  bool invertY = false;
  /// Degrees turned per unit of look input at sensitivity 1.
  float degreesPerUnit = 60.0f;
  /// Pitch limits in degrees; negative looks up.
  float minimumPitch = -80.0f;
  float maximumPitch = 80.0f;
  /// Tilted for pitch; when empty the own object is.
  engine::Transform* pitchTransform = nullptr;

  /// Degrees about the vertical axis.
  float horizontalAngle() const { return yaw_; }
  void SetHorizontalAngle(float degrees);
  float pitch() const { return pitch_; }
  void SetPitch(float degrees);

 protected:
  void Awake() override;
  void Update() override;
  /// Puts the game's ears where the eyes are, once the body has moved this frame.
  void LateUpdate() override;

 private:
  void Apply();
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
};

}  // namespace kit
