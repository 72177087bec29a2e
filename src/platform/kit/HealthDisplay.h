#pragma once
// The player's health as the interface shows it; the game reads healthValue every frame.
#include "platform/engine/Component.h"

namespace kit {

class HealthDisplay : public engine::Component {
 public:
  /// Hit points shown, 0 to maxValue.
  float healthValue = 100.0f;
  float maxValue = 100.0f;
};

}  // namespace kit
