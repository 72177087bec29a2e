#pragma once
// Puts its object (a robot of a staged shot) at a fixed world position each time it is shown.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

class RobotPosition : public engine::Component {
 public:
  /// World position, metres.
  glm::vec3 playerPos{0.0f};

 protected:
  void OnEnable() override { transform().SetPosition(playerPos); }
};
