/*
 * Keeps a value and a handle size, both 0 to 1, and shows them by anchoring the handle along its
 * track. Pointer positions become fractions of the track, then values through SetValue, which
 * notifies listeners; SetValueWithoutNotify lets a scroll view update the bar without being called
 * back.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace ui {

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
  // std::clamp lets NaN through, so it is turned away first.
  if (std::isnan(size)) return;
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  // Five steps snap to quarters: 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1)
    value = std::round(value * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (value == value_) return;
  value_ = value;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::Start() { UpdateVisuals(); }

void Scrollbar::UpdateVisuals() {
  if (!handleRect) return;
  // The handle travels only the part it does not cover: size 0.4 at value 0.5 spans 0.3 to 0.7.
  const float start = value_ * (1.0f - size_);
  AnchorSpan(*handleRect, direction, start, start + size_);
}

const RectTransform* Scrollbar::Track() const {
  if (handleRect && handleRect->transform().parent())
    if (auto* track = handleRect->transform().parent()->gameObject().GetComponent<RectTransform>())
      return track;
  return GetComponent<RectTransform>();
}

void Scrollbar::FollowPointer(glm::vec2 screen) {
  const RectTransform* track = Track();
  // A handle filling the track has nowhere to go, and the division below would be by zero.
  if (!IsInteractable() || !track || size_ >= 1.0f) return;
  const float along = FractionAlong(track->placement(), screen, direction);
  SetValue((along - grabOffset_ - size_ * 0.5f) / (1.0f - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  const RectTransform* track = Track();
  if (!IsInteractable() || !track) return;
  // Holding the handle keeps the point held under the pointer; pressing the track jumps there.
  const float along = FractionAlong(track->placement(), data.position, direction);
  const float start = value_ * (1.0f - size_);
  const bool onHandle = along >= start && along <= start + size_;
  // Grabbing that handle at 0.6 stores 0.1, and FollowPointer then gets (0.6 - 0.1 - 0.2) / 0.6 =
  // 0.5, so the press alone moves nothing.
  grabOffset_ = onHandle ? along - (start + size_ * 0.5f) : 0.0f;
  FollowPointer(data.position);
}

void Scrollbar::OnDrag(const PointerEventData& data) { FollowPointer(data.position); }

}  // namespace ui
