#pragma once
// Breaks a robot into fragments when it is told to explode, with an optional explosion effect left
// burning where it stood; when the robot goes away its minimap marker goes with it.
#include "platform/engine/Component.h"

class ExplodeRobot : public engine::Component {
 public:
  /// Carries the explosion's particle effect; placed at the robot and played.
  engine::GameObject* explosionParticle = nullptr;
  /// Whether the effect plays; also whether the marker is hidden when the robot is switched off.
  bool isExplosionParticle = false;

 protected:
  void OnDisable() override;

 public:
  /// Bound to the robot's death: effect first, then the robot breaks apart.
  void Explode();
};
