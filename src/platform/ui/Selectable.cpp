/*
 * Keeps a control's interactable, pressed and hovered flags and shows them as a tint on its
 * graphic. SetInteractable, OnDisable and the pointer handlers change the flags, then call
 * ApplyTint, which works out the colour afresh. Selection is held by the event system, which is
 * asked to take this object or drop it.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace ui {

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // hovered_ is kept, so a control switched back on under the pointer is highlighted at once.
  if (!interactable_) {
    pressed_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current(); es && IsInteractable())
    es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic ? targetGraphic : GetComponent<Graphic>();
  if (!graphic) return;
  // The first match wins: a control both pressed and hovered takes pressedColor.
  if (!interactable_)
    graphic->tint = colors.disabledColor;
  else if (pressed_)
    graphic->tint = colors.pressedColor;
  else if (hovered_)
    graphic->tint = colors.highlightedColor;
  else
    graphic->tint = colors.normalColor;
}

}  // namespace ui
