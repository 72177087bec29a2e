#pragma once
// A screen or dialog that the keyboard and a gamepad move around in. While it is the topmost
// shown scope (the last one drawn), the focus stays on its interactable controls: the arrows and
// Tab move it in reading order, Enter, Space and a pad's A press it. The scene names where the
// focus starts, the button Escape and a pad's B press (the way back), and what paging does.
#include <functional>
#include <initializer_list>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ui {

class Button;
class Selectable;

class FocusScope : public engine::Component {
 public:
  /// The control the focus starts on when the scope comes up; empty, or a control that cannot
  /// take the focus now, starts on the first control in reading order.
  std::function<Selectable*()> defaultFocus;
  /// Pressed by Escape and a pad's B; nullptr lets Escape go on to the game (the pause key).
  Button* cancelButton = nullptr;
  /// Turns a page by -1 or +1 (PageUp / PageDown, the shoulder buttons, the wheel where no list
  /// under the pointer takes it); empty: the scope has no pages.
  std::function<void(int)> page;

  /// The first of `controls` that can take the focus when the scope comes up.
  void PreferFocus(std::initializer_list<Selectable*> controls);

  /// The control focused last while this scope was on top, kept so that closing a dialog over
  /// the scope (or coming back to a screen) brings the focus back to it.
  engine::GameObject* rememberedFocus() const { return remembered_.get(); }
  void RememberFocus(engine::GameObject* control) { remembered_.Reset(control); }

 private:
  engine::Ref<engine::GameObject> remembered_;
};

}  // namespace ui
