#pragma once
// The common part of the controls the player presses (buttons, toggles, sliders, scroll bars,
// input fields): whether it reacts at all, its pressed and hovered state, selection by the event
// system, and the tint of its graphic for each state.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace ui {

class Graphic;

/// Tints of the target graphic per state.
struct ColorBlock {
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  /// Greyed out and half transparent when not interactable.
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public engine::Component, public PointerPressHandler, public SelectHandler {
 public:
  /// The graphic that shows the state; nullptr uses the graphic on the same object.
  Graphic* targetGraphic = nullptr;
  ColorBlock colors;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  /// A control that is not interactable ignores the pointer and draws greyed out.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Interactable, and its object active and the component enabled.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  /// Makes this the event system's selected object.
  void Select();

  /// The focused control is pressed by Enter, Space or a pad's A (a button clicks).
  virtual void OnSubmit() {}
  /// An arrow or the D-pad while focused (`direction` in screen pixels, +Y down); true when the
  /// control used it (a slider steps), false to move the focus on.
  virtual bool OnMove(glm::vec2 direction) { return false; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

  /// Sets the target graphic's tint for the current state.
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace ui
