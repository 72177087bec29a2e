#pragma once
// Slides an interface panel from where it stands to a target anchored position each time it is
// shown, through a value tween that calls MoveUI on every update.
#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/tween/Receiver.h"

class UIAnimations : public engine::Component, public tween::Receiver {
 public:
  /// Destination anchored position, canvas units.
  glm::vec2 targetPos{0.0f};
  /// Canvas units per second.
  float speed = 0.0f;

 protected:
  void Awake() override;
  void OnEnable() override;

 public:
  /// Puts the panel's rectangle at `position` (the tween's current value).
  void MoveUI(glm::vec2 position);
};
