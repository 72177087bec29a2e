#pragma once
// Makes an interface element pulse between its size and a target size for ever, in real time, so
// it keeps beating on a paused screen.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

class UI_ScaleTo : public engine::Component {
 public:
  /// The size at the far end of the pulse (local scale).
  glm::vec3 newScale{1.0f};
  /// Seconds one way.
  float time = 1.0f;

 protected:
  void Start() override;
};
