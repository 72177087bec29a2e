/*
 * Turns pointer positions into a deflection of length at most 1, which Drive stores and sends to
 * both axes.
 */
#include "platform/input/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include "platform/input/VirtualInput.h"

namespace input {

bool VirtualJoystick::PointerDown(glm::vec2 position) {
  if (!isActiveAndEnabled()) return false;
  const glm::vec2 rel = position - rectMin;
  if (rel.x < 0.0f || rel.y < 0.0f || rel.x > rectSize.x || rel.y > rectSize.y) return false;
  dragging_ = true;
  // Landing off centre deflects the stick at once, without waiting for a move.
  PointerDrag(position);
  return true;
}

void VirtualJoystick::PointerDrag(glm::vec2 position) {
  if (!dragging_) return;
  glm::vec2 offset = position - centre();
  offset.y = -offset.y;  // screen y grows downwards, the axis grows upwards
  glm::vec2 v = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
  const float length = glm::length(v);
  // With radius 80, a pointer 40 pixels right of centre gives 0.5; at 160 pixels the 2.0 is cut to
  // 1, keeping its direction.
  if (!(length <= 1.0f)) v = length > 1.0f ? v / length : glm::vec2(0.0f);  // also catches NaN
  Drive(v);
}

void VirtualJoystick::PointerUp() {
  dragging_ = false;
  Drive(glm::vec2(0.0f));
}

glm::vec2 VirtualJoystick::knobPosition() const {
  return centre() + glm::vec2(value_.x, -value_.y) * (radius > 0.0f ? radius : 0.0f);
}

void VirtualJoystick::OnDisable() {
  // A stick already at rest writes nothing when it is hidden.
  if (dragging_ || value_ != glm::vec2(0.0f)) PointerUp();
}

void VirtualJoystick::Drive(glm::vec2 value) {
  value_ = value;
  VirtualInput::SetAxis(horizontalAxis, value.x, Source::Touch);
  VirtualInput::SetAxis(verticalAxis, value.y, Source::Touch);
}

}  // namespace input
