/*
 * Edits one line of UTF-8 text through a caret and an anchor that both count code points, so each
 * edit decodes text_, changes the code points and encodes them again. Keys, typed text and IME
 * compositions come in through OnKey, OnTextInput and OnTextEditing, which do nothing unless the
 * field has the focus. Edits end in Refresh, which rebuilds the shown string with the composition
 * spliced in at the caret and then slides it through FollowCaret. PopulateOverlay draws over that
 * same layout, so its indices have to count the composition as well as text_.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawBuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Utf8.h"

namespace ui {
namespace {

int Length(const std::string& utf8) { return static_cast<int>(DecodeUtf8(utf8).size()); }

// A pasted line: line breaks and other control characters become spaces.
std::string OneLine(std::string_view utf8) {
  // Characters are replaced one for one, so a pasted CR LF pair leaves two spaces.
  std::u32string codePoints = DecodeUtf8(utf8);
  for (char32_t& c : codePoints)
    if (c < 0x20 || c == 0x7f) c = U' ';
  return EncodeUtf8(codePoints);
}

}  // namespace

// Returns whether the stored text changed, which lets SetText notify on real changes alone. Equal
// text returns early and leaves caret and selection where they were.
bool InputField::Assign(std::string_view text) {
  std::u32string codePoints = DecodeUtf8(text);
  if (characterLimit > 0 && codePoints.size() > static_cast<size_t>(characterLimit))
    codePoints.resize(characterLimit);
  // Compared after the cut: with a limit of 3 and "abc" stored, assigning "abcde" counts as no
  // change.
  std::string clean = EncodeUtf8(codePoints);
  if (clean == text_) return false;
  text_ = std::move(clean);
  // Set before Refresh, which splits the shown text at caret_.
  caret_ = anchor_ = static_cast<int>(codePoints.size());
  Refresh();
  return true;
}

void InputField::SetText(std::string_view text) {
  if (Assign(text)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(text); }

std::string InputField::selectedText() const {
  const std::u32string codePoints = DecodeUtf8(text_);
  const auto [from, to] = std::minmax(caret_, anchor_);
  return EncodeUtf8(std::u32string_view(codePoints).substr(from, to - from));
}

// A call while already focused keeps the caret and selection, but still starts text input again
// with the field's current screen rectangle.
void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!focused_) {
    focused_ = true;
    focusTime_ = engine::Time::realtimeSinceStartup();
    caret_ = anchor_ = Length(text_);
  }
  if (const auto* rect = GetComponent<RectTransform>()) StartTextInput(rect->screenRect());
  Refresh();
}

// Enter, Escape, deselection and disabling all lead here; the early return makes onEndEdit fire
// once per edit. focused_ is cleared before anything else is called, so a nested call returns at
// once. An unfinished composition is dropped, not added to text_.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  anchor_ = caret_;
  StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::Start() {
  // The mask clips the text that FollowCaret slides out of the field; one already on the object is
  // kept.
  if (textComponent && !GetComponent<RectMask2D>()) gameObject().AddComponent<RectMask2D>();
  Refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// The clamp lets callers pass caret_ - 1 at the start or caret_ + 1 at the end. With `select` the
// anchor stays behind and the selection spans the two. The shown string does not change, so
// following the caret is enough.
void InputField::MoveCaret(int to, bool select) {
  caret_ = std::clamp(to, 0, Length(text_));
  if (!select) anchor_ = caret_;
  focusTime_ = engine::Time::realtimeSinceStartup();  // a moved caret shows at once
  FollowCaret();
}

void InputField::Changed() {
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view utf8) {
  std::u32string codePoints = DecodeUtf8(text_);
  // minmax returns references, so `from` and `to` alias caret_ and anchor_: use them before either
  // member is assigned.
  const auto [from, to] = std::minmax(caret_, anchor_);
  std::u32string added = DecodeUtf8(utf8);
  const size_t kept = codePoints.size() - static_cast<size_t>(to - from);
  // With a limit of 10 and 8 characters of which 3 are selected, 5 are kept and at most 5 go in.
  // The inner max gives no room, not a negative count, when the text is already over the limit.
  if (characterLimit > 0)
    added.resize(
        std::min(added.size(), static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(kept)))));
  codePoints.replace(from, to - from, added);
  const std::string joined = EncodeUtf8(codePoints);
  caret_ = anchor_ = from + static_cast<int>(added.size());
  // Also reached when the selection is replaced by identical text: the caret moves to its end, but
  // no change is announced.
  if (joined == text_) {
    Refresh();  // the composition went away even if the text is full
    return;
  }
  text_ = joined;
  Changed();
}

// A selection is erased whichever direction is asked for. Without one the range grows by one code
// point: Backspace with the caret at 3 erases index 2 and leaves the caret at 2. At the text's
// edge nothing happens and no change is announced.
void InputField::Delete(bool forward) {
  std::u32string codePoints = DecodeUtf8(text_);
  int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  if (from == to) {
    if (forward ? to >= static_cast<int>(codePoints.size()) : from <= 0) return;
    forward ? ++to : --from;
  }
  codePoints.erase(from, to - from);
  text_ = EncodeUtf8(codePoints);
  caret_ = anchor_ = from;
  Changed();
}

bool InputField::OnKey(KeyPress press) {
  if (!focused_) return false;
  // While the IME composes, the editing keys are the IME's; it sends the composition anew.
  if (!composition_.empty() && press.key != Key::Escape && press.key != Key::Enter) return true;
  const int length = Length(text_);
  const bool selection = caret_ != anchor_;
  switch (press.key) {
    case Key::Backspace:
    case Key::Delete:
      Delete(press.key == Key::Delete);
      return true;
    case Key::Left:
      // Without Shift a selection collapses to its near end instead of stepping: caret 5 and
      // anchor 2 give 2 here, and Right gives 5.
      MoveCaret(selection && !press.shift ? std::min(caret_, anchor_) : caret_ - 1, press.shift);
      return true;
    case Key::Right:
      MoveCaret(selection && !press.shift ? std::max(caret_, anchor_) : caret_ + 1, press.shift);
      return true;
    case Key::Home:
      MoveCaret(0, press.shift);
      return true;
    case Key::End:
      MoveCaret(length, press.shift);
      return true;
    case Key::SelectAll:
      // The anchor is set first because MoveCaret with `select` leaves it alone.
      anchor_ = 0;
      MoveCaret(length, true);
      return true;
    case Key::Copy:
    case Key::Cut:
      // With nothing selected the clipboard keeps its content, yet the key still counts as
      // handled.
      if (selection) SetClipboardText(selectedText());
      if (selection && press.key == Key::Cut) Delete(false);
      return true;
    case Key::Paste:
      Insert(OneLine(ClipboardText()));
      return true;
    case Key::Enter:
    case Key::Escape:
      DeactivateInputField();
      return true;
    default:
      return false;  // Tab, Up and Down move the focus on
  }
}

bool InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return false;
  // Cleared before inserting, or the refresh would show the composition beside the text that
  // replaces it.
  composition_.clear();
  Insert(OneLine(utf8));
  return true;
}

// Each call replaces the whole composition. text_ stays untouched, so onValueChanged does not fire
// until text is committed.
bool InputField::OnTextEditing(std::string_view utf8) {
  if (!focused_) return false;
  composition_ = SanitizeUtf8(utf8);
  Refresh();
  return true;
}

void InputField::Refresh() {
  if (textComponent) {
    textComponent->wrap = false;  // one line, slid sideways
    textComponent->truncate = false;
    const std::u32string codePoints = DecodeUtf8(text_);
    // With "ad", the caret at 1 and the composition "bc", the component shows "abcd".
    const size_t at = std::min(static_cast<size_t>(caret_), codePoints.size());
    textComponent->SetText(EncodeUtf8(std::u32string_view(codePoints).substr(0, at)) + composition_ +
                           EncodeUtf8(std::u32string_view(codePoints).substr(at)));
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && composition_.empty());
  FollowCaret();
}

// Takes the first glyph at or past `index`, so a character without a glyph of its own still gets a
// place; past the last glyph it is the end pen. The text component and its RectTransform must
// exist, which FollowCaret checks first.
float InputField::ShownX(size_t index) const {
  const auto* rect = textComponent->GetComponent<RectTransform>();
  const Placement placement = rect->placement();
  const TextLayout layout = textComponent->Layout(placement);
  for (const LaidOutGlyph& g : layout.glyphs)
    if (g.sourceIndex >= index) return g.pen.x - placement.rect.min.x;
  return layout.endPen.x - placement.rect.min.x;
}

void InputField::FollowCaret() {
  auto* rect = textComponent ? textComponent->GetComponent<RectTransform>() : nullptr;
  if (!rect || !rect->canvas()) return;
  // Taken once, before the first slide; read later, it would already include the offset.
  if (!textPlaced_) {
    textHome_ = rect->anchoredPosition.x;
    textPlaced_ = true;
  }
  const float width = rect->placement().rect.size().x;
  const size_t caretShown = static_cast<size_t>(caret_) + DecodeUtf8(composition_).size();
  const float caretX = ShownX(caretShown);
  const float endX = ShownX(textComponent->codePoints().size());
  // Slide no further than shows the end at the right edge; the caret keeps its own width in view.
  if (caretX + caretWidth > viewOffset_ + width) viewOffset_ = caretX + caretWidth - width;
  // In a field 100 wide with a caret of 2, a caret at 150 slides the view to 52; moving it back to
  // 30 slides the view to 30. The clamp then pulls the view back when the text has become shorter.
  if (caretX < viewOffset_) viewOffset_ = caretX;
  viewOffset_ = std::clamp(viewOffset_, 0.0f, std::max(0.0f, endX + caretWidth - width));
  rect->anchoredPosition.x = textHome_ - viewOffset_;
}

void InputField::PopulateOverlay(DrawBuilder& out, const Placement&) const {
  if (!focused_ || !textComponent || !textComponent->isActiveAndEnabled()) return;
  const auto* rect = textComponent->GetComponent<RectTransform>();
  if (!rect) return;
  const Placement placement = rect->placement();
  const TextLayout layout = textComponent->Layout(placement);
  const float lineTop = layout.endPen.y + layout.ascender;
  const float lineBottom = layout.endPen.y + layout.descender;
  // The same search as ShownX, but in the layout's own coordinates, which Rectangle takes together
  // with the placement.
  auto penAt = [&](size_t index) {
    for (const LaidOutGlyph& g : layout.glyphs)
      if (g.sourceIndex >= index) return g.pen.x;
    return layout.endPen.x;
  };

  const size_t composed = DecodeUtf8(composition_).size();
  if (caret_ != anchor_) {
    // With the caret at 2, the anchor at 5 and 3 composed characters, the highlight runs from 2 to
    // 8, covering the composition.
    const auto [from, to] = std::minmax(caret_, anchor_);
    // The composition sits at the caret, inside or at an end of the selection.
    auto shown = [&](int index) { return static_cast<size_t>(index) + (index > caret_ ? composed : 0); };
    out.Rectangle(nullptr, placement, {{penAt(shown(from)), lineBottom}, {penAt(shown(to)), lineTop}},
                  {0, 0, 1, 1}, selectionColor);
  }
  if (composed > 0) {
    const float thickness = std::max(1.0f / placement.canvasScale, textComponent->fontSize * 0.06f);
    const float y = layout.endPen.y + layout.descender * 0.4f;
    out.Rectangle(nullptr, placement,
                  {{penAt(static_cast<size_t>(caret_)), y - thickness}, {penAt(caret_ + composed), y}},
                  {0, 0, 1, 1}, textComponent->drawColor());
  }
  const double shownFor = engine::Time::realtimeSinceStartup() - focusTime_;
  // At 0.85 blinks per second a cycle lasts about 1.18 s and the caret is lit for its first half,
  // counted from focusTime_.
  const bool lit = caretBlinkRate <= 0.0f || std::fmod(shownFor * caretBlinkRate, 1.0) < 0.5;
  const float x = penAt(static_cast<size_t>(caret_) + composed);
  if (lit)
    out.Rectangle(nullptr, placement, {{x, lineBottom}, {x + caretWidth, lineTop}}, {0, 0, 1, 1}, caretColor);
}

}  // namespace ui
