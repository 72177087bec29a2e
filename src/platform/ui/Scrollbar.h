#pragma once
// A scroll bar: a handle covering `size` of its track at position `value`, dragged by the
// pointer or set by code; a scroll view keeps it in step with its content.
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"

namespace ui {

class Scrollbar : public Selectable, public PointerDragHandler {
 public:
  /// The handle; its parent is the track. May be empty.
  RectTransform* handleRect = nullptr;
  SlideDirection direction = SlideDirection::LeftToRight;
  /// Positions the value snaps to (0 or 1: continuous).
  int numberOfSteps = 0;
  /// Called with the new value whenever it changes.
  Event<float> onValueChanged;

 protected:
  void Start() override;

 public:
  /// Position of the handle, 0 to 1 (a vertical bar's 0 is the bottom when BottomToTop).
  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// Fraction of the track the handle covers, 0 to 1.
  float size() const { return size_; }
  void SetSize(float size);

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  const RectTransform* Track() const;
  void FollowPointer(glm::vec2 screen);

  float value_ = 0.0f;
  float size_ = 0.2f;
  float grabOffset_ = 0.0f;  // where on the handle the pointer holds it, as a fraction of the track
};

}  // namespace ui
