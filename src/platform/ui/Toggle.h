#pragma once
// An on/off switch: a click flips it, and its graphic (a check mark) shows only while it is on.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Toggle : public Selectable {
 public:
  /// Shown while on; may be empty.
  Graphic* graphic = nullptr;
  /// Called with the new state whenever it changes.
  Event<bool> onValueChanged;

 protected:
  void Start() override;

 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnSubmit() override;

 protected:
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace ui
