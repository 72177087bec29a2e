#pragma once
// Spins a prop about its own z axis at a steady 400 degrees per second of game time.
#include "platform/engine/Component.h"

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 400.0f;

  /// Degrees turned so far, kept within one turn so a long-running prop never loses precision.
  float z = 0.0f;

 protected:
  void Update() override;
};
