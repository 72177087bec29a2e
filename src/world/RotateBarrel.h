#pragma once
// Spins a weapon barrel (the minigun's) about its own z axis at 150 degrees per second of game time
// while the fire control is held; on release it stops where it is and resumes from that angle.
#include "platform/engine/Component.h"

namespace kit {
class KitInput;
}

class RotateBarrel : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 150.0f;

  /// The player's input (the level's InputControl); its fireHold turns the barrel. Set in the
  /// scene; empty: the barrel rests.
  const kit::KitInput* weapon = nullptr;
  /// Degrees turned so far, kept within one turn.
  float z = 0.0f;

 protected:
  void Update() override;
};
