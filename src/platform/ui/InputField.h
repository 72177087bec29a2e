#pragma once
// A one-line text entry (the player's name). Pressing it or giving it the focus (Tab, or Enter
// again after an edit ended) turns text entry and the IME on. Typed text and IME results go in at the
// caret, replacing the selection; the IME's unfinished composition shows underlined at the caret.
// Left and Right move the caret, Home and End go to the ends, Shift with any of them selects,
// Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste, Backspace and Delete delete
// the selection or one character. The text runs on one line and the view slides so the caret
// stays in sight. Enter and Escape end the edit; losing focus any way ends it too.
#include <glm/vec4.hpp>
#include <string>

#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Text;

class InputField : public Selectable, public KeyboardHandler, public ChildOverlay {
 public:
  /// Shows the text; required for anything to show. The field keeps it to one line and moves it
  /// sideways inside the field, which clips it.
  Text* textComponent = nullptr;
  /// Shown while the field is empty (a hint); may be empty.
  Graphic* placeholder = nullptr;
  /// Most characters (code points) the text may hold; 0 for no limit.
  int characterLimit = 0;
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 selectionColor{0.25f, 0.5f, 0.95f, 0.35f};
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
  /// Malformed UTF-8 is stored as U+FFFD; the limit cuts at a character boundary. The caret goes
  /// to the end.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  /// The IME's unfinished text, not yet part of text().
  const std::string& composition() const { return composition_; }
  bool isFocused() const { return focused_; }
  /// The caret and the other end of the selection, in characters from the start.
  int caretPosition() const { return caret_; }
  int selectionAnchor() const { return anchor_; }
  /// The selected text (empty when nothing is selected).
  std::string selectedText() const;
  /// How far the view has slid to keep the caret in sight, in canvas units.
  float viewOffset() const { return viewOffset_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnSubmit() override { ActivateInputField(); }

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(KeyPress key) override;
  bool OnTextInput(std::string_view utf8) override;
  bool OnTextEditing(std::string_view utf8) override;
  void PopulateOverlay(DrawBuilder& out, const Placement& placement) const override;

 private:
  bool Assign(std::string_view text);
  /// Puts `utf8` in place of the selection, as much as the limit leaves room for.
  void Insert(std::string_view utf8);
  /// Deletes the selection, or the character before (`forward` false) or after the caret.
  void Delete(bool forward);
  void MoveCaret(int to, bool select);
  void Changed();
  void Refresh();
  void FollowCaret();
  // The caret's x in the text's own frame, at character `index` of what is shown.
  float ShownX(size_t index) const;

  std::string text_;
  std::string composition_;
  int caret_ = 0;
  int anchor_ = 0;
  bool focused_ = false;
  double focusTime_ = 0.0;
  float viewOffset_ = 0.0f;
  float textHome_ = 0.0f;  // the text's anchored x before any sliding
  bool textPlaced_ = false;
};

}  // namespace ui
