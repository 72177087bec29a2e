/*
 * A click and a submit take the same path into SetIsOn, which stores the state, updates the
 * graphic and only then notifies, so listeners see both up to date.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace ui
