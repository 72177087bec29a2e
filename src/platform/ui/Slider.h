#pragma once
// A value between a minimum and a maximum that the player drags (look sensitivity), or that
// code sets to show a level (weapon power bars). The fill rectangle stretches from the start to
// the value and the handle sits at the value.
#include "platform/ui/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SlideDirection.h"

namespace ui {

class Slider : public Selectable, public PointerDragHandler {
 public:
  /// Stretched along the slider's direction up to the value; may be empty.
  RectTransform* fillRect = nullptr;
  /// Placed at the value; its parent is the track the pointer moves along. May be empty.
  RectTransform* handleRect = nullptr;
  SlideDirection direction = SlideDirection::LeftToRight;
  /// Called with the new value whenever it changes, by the pointer or by SetValue.
  Event<float> onValueChanged;

 protected:
  void Start() override;

 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  /// Changing the range or rounding re-clamps the value (notifying if it moves).
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool wholeNumbers);

  float value() const { return value_; }
  /// Clamps into the range (rounded with whole numbers); NaN is ignored.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range, 0 to 1.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);
  /// Along its own axis the arrows step the value by a twentieth of its range (one whole number
  /// at least for whole-number sliders).
  bool OnMove(glm::vec2 direction) override;

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& data) override;

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void FollowPointer(glm::vec2 screen);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace ui
