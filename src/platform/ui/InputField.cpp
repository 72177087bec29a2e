#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/DrawBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Utf8.h"

namespace ui {

bool InputField::Assign(std::string_view text) {
  std::u32string codePoints = DecodeUtf8(text);
  if (characterLimit > 0 && codePoints.size() > static_cast<size_t>(characterLimit))
    codePoints.resize(characterLimit);
  std::string clean = EncodeUtf8(codePoints);
  if (clean == text_) return false;
  text_ = std::move(clean);
  Refresh();
  return true;
}

void InputField::SetText(std::string_view text) {
  if (Assign(text)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(text); }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!focused_) {
    focused_ = true;
    focusTime_ = engine::Time::realtimeSinceStartup();
  }
  if (const auto* rect = GetComponent<RectTransform>()) StartTextInput(rect->screenRect());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::Start() { Refresh(); }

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

bool InputField::OnKey(Key key) {
  if (!focused_) return false;
  switch (key) {
    case Key::Backspace:
      // While the IME composes, backspace is the IME's; it sends the shorter composition.
      if (composition_.empty() && !text_.empty())
        SetText(std::string_view(text_).substr(0, text_.size() - LastCodePointLength(text_)));
      return true;
    case Key::Enter:
    case Key::Escape:
      DeactivateInputField();
      return true;
  }
  return false;
}

bool InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return false;
  composition_.clear();
  std::string joined = text_;
  joined.append(utf8);
  if (!Assign(joined))
    Refresh();  // the composition went away even if the text is full
  else
    onValueChanged.Invoke(text_);
  return true;
}

bool InputField::OnTextEditing(std::string_view utf8) {
  if (!focused_) return false;
  composition_ = SanitizeUtf8(utf8);
  Refresh();
  return true;
}

void InputField::Refresh() {
  if (textComponent) textComponent->SetText(text_ + composition_);
  if (placeholder) placeholder->SetEnabled(text_.empty() && composition_.empty());
}

void InputField::PopulateOverlay(DrawBuilder& out, const Placement&) const {
  if (!focused_ || !textComponent || !textComponent->isActiveAndEnabled()) return;
  const auto* rect = textComponent->GetComponent<RectTransform>();
  if (!rect) return;
  const Placement placement = rect->placement();
  const TextLayout layout = textComponent->Layout(placement);
  const float lineTop = layout.endPen.y + layout.ascender;
  const float lineBottom = layout.endPen.y + layout.descender;

  if (!composition_.empty()) {
    const size_t firstComposed = DecodeUtf8(text_).size();
    auto first = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                              [&](const LaidOutGlyph& g) { return g.sourceIndex >= firstComposed; });
    if (first != layout.glyphs.end()) {
      const float thickness = std::max(1.0f / placement.canvasScale, textComponent->fontSize * 0.06f);
      const float y = layout.endPen.y + layout.descender * 0.4f;
      out.Rectangle(nullptr, placement, {{first->pen.x, y - thickness}, {layout.endPen.x, y}}, {0, 0, 1, 1},
                    textComponent->drawColor());
    }
  }
  const double shown = engine::Time::realtimeSinceStartup() - focusTime_;
  const bool lit = caretBlinkRate <= 0.0f || std::fmod(shown * caretBlinkRate, 1.0) < 0.5;
  if (lit)
    out.Rectangle(nullptr, placement,
                  {{layout.endPen.x, lineBottom}, {layout.endPen.x + caretWidth, lineTop}}, {0, 0, 1, 1},
                  caretColor);
}

}  // namespace ui
