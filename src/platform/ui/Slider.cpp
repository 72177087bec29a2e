/*
 * Holds a number within a range and moves the fill and handle to match it. Pointer presses, drags
 * and arrow steps are turned into a value and end in Set, which clamps, stores, redraws and then
 * notifies. Changes to the range or rounding pass the current value through Set again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace ui {

void Slider::SetMinValue(float minValue) {
  if (std::isnan(minValue)) return;
  minValue_ = minValue;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction of the range has changed: 5 is
  // half of 0..10 but a quarter of 0..20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
  if (std::isnan(maxValue)) return;
  maxValue_ = maxValue;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }

bool Slider::OnMove(glm::vec2 direction) {
  const int axis = AxisOf(this->direction);
  if (direction[axis] == 0.0f || !IsInteractable()) return false;
  // Screen +Y runs down while a bottom-to-top slider grows up.
  float sign = direction[axis] > 0.0f ? 1.0f : -1.0f;
  if (axis == 1) sign = -sign;
  // For TopToBottom the two flips cancel, so Down raises the value.
  if (IsReversed(this->direction)) sign = -sign;
  float step = (maxValue_ - minValue_) / 20.0f;
  // A range of 0..10 gives 0.5, rounded to 1; 0..100 gives 5.
  if (wholeNumbers_) step = std::max(1.0f, std::round(step));
  SetValue(value_ + sign * step);
  return true;
}
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

float Slider::Clamp(float value) const {
  // A range given upside down still clamps between its two ends.
  value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  // NaN passes through a clamp and never equals value_, so it would be stored.
  if (std::isnan(value)) return;
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::Start() {
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float f = normalizedValue();
  // The fill spans 0 to f while the handle's anchors meet at f; with RightToLeft and f = 0.25 the
  // fill covers 0.75 to 1.
  if (fillRect) AnchorSpan(*fillRect, direction, 0.0f, f);
  if (handleRect) AnchorSpan(*handleRect, direction, f, f);
}

void Slider::FollowPointer(glm::vec2 screen) {
  // Checked here as well because the base press handler returns nothing, and a drag may outlast
  // the control being disabled.
  if (!IsInteractable()) return;
  const RectTransform* track = nullptr;
  if (handleRect && handleRect->transform().parent())
    track = handleRect->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  SetNormalizedValue(FractionAlong(track->placement(), screen, direction));
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { FollowPointer(data.position); }

}  // namespace ui
