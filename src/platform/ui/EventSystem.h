#pragma once
// Routes the pointer and the keyboard to the interface. A press goes to the topmost element
// under the pointer (highest canvas, drawn last) that takes the pointer; inactive objects and
// hidden canvases take nothing. Moving a pressed pointer drags; letting go over the element
// that took the press clicks it. The event system also keeps the selected object, which gets the
// keyboard (the focused input field) and is the focus of keyboard and pad navigation: while a
// focus scope is shown (FocusScope.h) the selection stays on one of the topmost scope's controls,
// the scope's chosen one when it comes up, and the navigation keys move and press it. Each
// pointer (mouse, every finger) is tracked on its own, so two thumbs can hold two controls.
#include <glm/vec2.hpp>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/PointerEvents.h"

namespace ui {

class Graphic;
class Selectable;

class EventSystem : public engine::Component {
 public:
  /// Pointer travel in pixels before a press turns into a drag.
  float pixelDragThreshold = 10.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// After the frame's scripts opened and closed their dialogs, the focus moves into the scope
  /// now on top.
  void LateUpdate() override;

 public:
  /// The enabled event system (the last one enabled), or nullptr.
  static EventSystem* current();

  engine::GameObject* currentSelectedGameObject() const { return selected_.get(); }
  /// Selects `object` (nullptr: nothing); the old selection hears OnDeselect, the new OnSelect.
  void SetSelectedGameObject(engine::GameObject* object);

  // The app feeds these from the mouse and touch screen, in screen pixels (+Y down). They do
  // nothing without a current event system.
  static void PointerDown(int pointerId, glm::vec2 position);
  static void PointerMove(int pointerId, glm::vec2 position);
  static void PointerUp(int pointerId, glm::vec2 position);
  static void Scroll(glm::vec2 position, glm::vec2 wheel);
  /// Lets go of every pressed pointer where it last was (the window lost focus mid-press).
  static void ReleaseAllPointers();
  /// A key (or a pad's button) for the selected object, else for navigation in the topmost focus
  /// scope; true when either used it. Escape is used only where the scope has a way back.
  static bool KeyDown(Key key, bool shift = false);
  /// Whether keys go to the interface now: a focus scope is shown or the selection takes keys.
  static bool TakesKeys();
  static bool TextInput(std::string_view utf8);
  static bool TextEditing(std::string_view utf8);

  /// The topmost raycast-target graphic at `position` in the current scene, or nullptr.
  Graphic* Raycast(glm::vec2 position) const;
  /// Whether some pointer is pressed on an element (the app may then keep it from the game).
  bool IsPointerOverElement(int pointerId) const;

  /// The topmost shown focus scope as of the last frame, or nullptr.
  FocusScope* focusScope() const { return scope_.get(); }
  /// Puts the focus on a control of the topmost scope when it is elsewhere: the control focused
  /// there last, else the scope's default, else the first in reading order (an input field only
  /// when asked for, as focusing one starts text entry).
  void EnsureFocus();

 private:
  struct Pointer {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    engine::Ref<engine::Component> press, drag, hover;
  };
  void Down(int id, glm::vec2 position);
  void Move(int id, glm::vec2 position);
  void Up(int id, glm::vec2 position);
  void UpdateHover(Pointer& pointer, const PointerEventData& data, engine::Component* target);
  KeyboardHandler* SelectedKeyboard() const;
  bool Navigate(KeyPress key);
  void MoveFocus(Selectable* to);

  std::unordered_map<int, Pointer> pointers_;
  engine::Ref<engine::GameObject> selected_;
  engine::Ref<FocusScope> scope_;
  float wheelPaging_ = 0.0f;  // wheel notches toward the next page, for scopes with pages
  bool selecting_ = false;    // inside SetSelectedGameObject: a handler may not reselect
};

}  // namespace ui
