#pragma once
// Which way a slider or scroll bar grows, shared by both.
#include <algorithm>
#include <glm/vec2.hpp>

#include "platform/ui/RectTransform.h"

namespace ui {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int AxisOf(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool IsReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

/// Where `screen` lies along `d` in `placement`'s rectangle, from 0 at the start to 1 at the end
/// (unclamped).
inline float FractionAlong(const Placement& placement, glm::vec2 screen, SlideDirection d) {
  const int axis = AxisOf(d);
  const float length = placement.rect.size()[axis];
  if (length <= 0.0f) return 0.0f;
  const float f = (placement.ToLocal(screen)[axis] - placement.rect.min[axis]) / length;
  return IsReversed(d) ? 1.0f - f : f;
}

/// Sets `rect`'s anchors along `d` to span `from`..`to` (fractions from the start).
inline void AnchorSpan(RectTransform& rect, SlideDirection d, float from, float to) {
  const int axis = AxisOf(d);
  if (IsReversed(d)) {
    const float f = from;
    from = 1.0f - to;
    to = 1.0f - f;
  }
  rect.anchorMin[axis] = std::clamp(from, 0.0f, 1.0f);
  rect.anchorMax[axis] = std::clamp(to, 0.0f, 1.0f);
}

}  // namespace ui
