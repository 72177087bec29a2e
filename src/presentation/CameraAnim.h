#pragma once
// The intro's gliding camera: it glides to its point, shows the shot of the player's robot on
// arrival and hands over to the level 4 s later.
#include "platform/engine/Component.h"

class SpaceShipController;

class CameraAnim : public engine::Component {
 public:
  static constexpr float kHandOverAfter = 4.0f;  // seconds of game time after arriving

  /// The intro to hand over to; may be empty (the camera then only glides).
  SpaceShipController* spaceShip = nullptr;
  /// Where the camera glides to, and how it ends up turned; empty: it stays put.
  engine::Transform* trans1 = nullptr;
  /// Glide rate per second, as for the ship.
  float speed = 1.0f;
  /// Set once, when the camera arrives.
  bool IsAnimationComplete = false;
  /// The shot of the player's robot, shown on arrival.
  engine::GameObject* PlayerRobotCutScene = nullptr;

 protected:
  void Update() override;

 public:
  /// Scheduled 4 s after arrival: the level begins.
  void Hide();
};
