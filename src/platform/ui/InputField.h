#pragma once
// A one-line text entry (the player's name). Pressing it gives it focus, which turns text
// entry and the IME on; typed text and IME results append, the IME's unfinished composition
// shows underlined after the caret, backspace deletes one character, Enter ends the edit.
// Losing focus any way ends the edit too.
#include <glm/vec4.hpp>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Text;

class InputField : public Selectable, public KeyboardHandler, public ChildOverlay {
 public:
  /// Shows the text; required for anything to show.
  Text* textComponent = nullptr;
  /// Shown while the field is empty (a hint); may be empty.
  Graphic* placeholder = nullptr;
  /// Most characters (code points) the text may hold; 0 for no limit.
  int characterLimit = 0;
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  /// Caret width in canvas units.
  float caretWidth = 2.0f;
  /// Caret blinks per second; 0 keeps it lit.
  float caretBlinkRate = 0.85f;
  /// Called with the text after every change.
  Event<const std::string&> onValueChanged;
  /// Called with the text when an edit ends (Enter, Escape, focus lost).
  Event<const std::string&> onEndEdit;

 protected:
  void Start() override;
  void OnDisable() override;

 public:
  const std::string& text() const { return text_; }
  /// Malformed UTF-8 is stored as U+FFFD; the limit cuts at a character boundary.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  /// The IME's unfinished text, not yet part of text().
  const std::string& composition() const { return composition_; }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(Key key) override;
  bool OnTextInput(std::string_view utf8) override;
  bool OnTextEditing(std::string_view utf8) override;
  void PopulateOverlay(DrawBuilder& out, const Placement& placement) const override;

 private:
  bool Assign(std::string_view text);
  void Refresh();

  std::string text_;
  std::string composition_;
  bool focused_ = false;
  double focusTime_ = 0.0;
};

}  // namespace ui
