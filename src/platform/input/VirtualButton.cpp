/*
 * Holds one virtual button for Source::Touch, ignoring repeated presses and releasing the name
 * saved at the press.
 */
#include "platform/input/VirtualButton.h"

#include "platform/input/VirtualInput.h"

namespace input {

void VirtualButton::Press() {
  if (pressed_ || !isActiveAndEnabled()) return;
  pressed_ = true;
  heldName_ = buttonName;
  VirtualInput::PressButton(heldName_, Source::Touch);
}

void VirtualButton::Release() {
  if (!pressed_) return;
  pressed_ = false;
  VirtualInput::ReleaseButton(heldName_, Source::Touch);
}

}  // namespace input
