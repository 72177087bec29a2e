#pragma once
// A button: a click (pointer up over it after a press on it) calls every onClick listener,
// unless the button is not interactable.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable {
 public:
  Event<> onClick;

  /// Clicks the button from code (scripts, tests, the autoplay bot); ignored like a tap when the
  /// button is not interactable or not active.
  void Click();
  void OnSubmit() override { Click(); }

 protected:
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace ui
