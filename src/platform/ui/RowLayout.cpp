/*
 * Recomputes the row from the active items' widths every frame; null and inactive items take no
 * space.
 */
#include "platform/ui/RowLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void RowLayout::Arrange() {
  float width = 0.0f;
  int shown = 0;
  for (const RectTransform* item : items)
    if (item && item->gameObject().activeSelf()) {
      width += item->sizeDelta.x;
      ++shown;
    }
  if (shown == 0) return;
  // Widths 100 and 200 with spacing 30 span 330: left starts at -165 and the centres land at -115
  // and 65.
  float left = centreX - (width + spacing * static_cast<float>(shown - 1)) * 0.5f;
  for (RectTransform* item : items) {
    if (!item || !item->gameObject().activeSelf()) continue;
    item->anchoredPosition.x = left + item->sizeDelta.x * 0.5f;
    left += item->sizeDelta.x + spacing;
  }
}

void RowLayout::OnEnable() { Arrange(); }

void RowLayout::LateUpdate() { Arrange(); }

}  // namespace ui
