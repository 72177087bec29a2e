/*
 * Pointer clicks and clicks from code share one path, whose input tap stays open while listeners
 * run.
 */
#include "platform/ui/Button.h"

#include "platform/input/InputTap.h"

namespace ui {

void Button::Click() {
  const input::InputTap tap({.kind = input::TapEvent::Kind::Click, .target = &gameObject()});
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace ui
