#pragma once
// A scroll view: content larger than its viewport, dragged by the pointer (or turned by the
// wheel) and kept covering the viewport, gliding on after a flick. The viewport clips the
// content (it carries a RectMask2D, added when missing) and linked scroll bars follow it and move
// it.
#include <glm/vec2.hpp>

#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Scrollbar;

class ScrollRect : public engine::Component, public PointerDragHandler, public ScrollHandler {
 public:
  /// What scrolls: a child of the viewport, moved through its anchored position.
  RectTransform* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  /// Keeps moving after a drag ends, slowing down.
  bool inertia = true;
  /// Fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel notch.
  float scrollSensitivity = 20.0f;
  /// The visible window; nullptr uses this object's rectangle.
  RectTransform* viewport = nullptr;
  Scrollbar* horizontalScrollbar = nullptr;
  Scrollbar* verticalScrollbar = nullptr;
  /// Called with the normalised position whenever the content moves.
  Event<glm::vec2> onValueChanged;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 public:
  /// Scroll position per axis, 0 to 1: 0 shows the left and the bottom of the content.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  void SetHorizontalNormalizedPosition(float position);
  void SetVerticalNormalizedPosition(float position);
  /// Glide speed in canvas units per second.
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0.0f, 0.0f}; }
  /// Scrolls the least that shows all of `item` (a part of the content), so the keyboard's focus
  /// never sits out of sight.
  void ScrollIntoView(const RectTransform& item);

 protected:
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data, glm::vec2 wheel) override;

 private:
  struct Bounds {
    Rect view, content;  // in the viewport's frame
  };
  const RectTransform* Viewport() const;
  bool Measure(Bounds& bounds) const;
  void MoveContent(glm::vec2 delta);
  void DragBy(glm::vec2 fromScreen, glm::vec2 toScreen);
  /// Moves the content back so it covers the viewport; returns the correction applied.
  glm::vec2 Clamp();
  void SetAxis(int axis, float position);
  void SyncScrollbars();

  glm::vec2 velocity_{0.0f};
  glm::vec2 dragMoved_{0.0f};  // content movement by drags since the last LateUpdate
  bool dragging_ = false;
  glm::vec2 lastPosition_{-1.0f};
};

}  // namespace ui
