#pragma once
// An on-screen button: a touch (or mouse press) on it holds its virtual button until released.
// The interface hit-tests and draws it; this part only drives the name.
#include <string>

#include "platform/engine/Component.h"

namespace input {

class VirtualButton : public engine::Component {
 public:
  /// Virtual button this drives ("Fire", "Jump", "Select Weapon 1", ...).
  std::string buttonName = "Fire";

 protected:
  // A hidden button lets go, so a control group that Pause hides never stays held.
  void OnDisable() override { Release(); }

 public:
  /// Ignored while the button is hidden or disabled.
  void Press();
  void Release();
  bool pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
  std::string heldName_;  // the name pressed, released even if buttonName changes meanwhile
};

}  // namespace input
