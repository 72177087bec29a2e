#pragma once
// An on-screen joystick: a pointer (touch or mouse) that goes down inside its rectangle drags
// the knob, and the knob's offset from the rectangle's centre drives two virtual axes, -1 to 1.
// Screen positions are in pixels with y growing downwards; pushing the knob up reads +1.
#include <glm/vec2.hpp>
#include <string>

#include "platform/engine/Component.h"

namespace input {

class VirtualJoystick : public engine::Component {
 public:
  /// Virtual axes this stick drives ("Horizontal1" and "Vertical1" for the look stick).
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  /// Screen rectangle that takes the pointer, in pixels; the interface lays it out.
  glm::vec2 rectMin{0.0f};
  glm::vec2 rectSize{0.0f};
  /// Knob travel for full deflection, in pixels.
  float radius = 80.0f;

 protected:
  void OnDisable() override;

 public:
  /// Takes the pointer when `position` lies inside the rectangle; returns whether it did.
  bool PointerDown(glm::vec2 position);
  void PointerDrag(glm::vec2 position);
  /// Lets the knob spring back: both axes read 0 again.
  void PointerUp();

  bool dragging() const { return dragging_; }
  /// Deflection, each component -1 to 1 and length at most 1 (x right, y up).
  glm::vec2 value() const { return value_; }
  /// Where to draw the knob, in screen pixels.
  glm::vec2 knobPosition() const;
  glm::vec2 centre() const { return rectMin + rectSize * 0.5f; }

 private:
  void Drive(glm::vec2 value);

  bool dragging_ = false;
  glm::vec2 value_{0.0f};
};

}  // namespace input
