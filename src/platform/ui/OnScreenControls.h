#pragma once
// The touch controls of the heads-up display: sticks and round buttons that the input layer
// reads as named virtual axes and buttons. Each sits on a RectTransform, takes its own finger
// (so a thumb on each stick and one on a button all work at once), and reports every change
// through the hooks below. Drawn translucent over a dark shade with a light rim, so they read on
// snow as on grass, and never smaller than a thumb: a stick's knob and a button are at least
// `minimumSizeMm` across whatever the screen's size and density.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace ui {

using VirtualAxisHook = std::function<void(std::string_view axis, float value)>;
using VirtualButtonHook = std::function<void(std::string_view button, bool held)>;
/// Where the touch controls report: the input layer's virtual axes and buttons unless a test
/// installs its own; empty hooks restore the input layer.
void SetOnScreenControlHooks(VirtualAxisHook axis, VirtualButtonHook button);

/// A stick: the base ring fills the element (a circle in its shorter side) and the knob follows
/// the finger up to the ring. Deflection is -1..1 per axis, +Y up; it returns to 0 on release.
class OnScreenJoystick : public Graphic, public PointerPressHandler, public PointerDragHandler {
 public:
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  /// Knob diameter as a fraction of the base's.
  float knobSize = 0.45f;
  /// Smallest knob diameter on screen, in millimetres.
  float minimumSizeMm = 9.0f;
  glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.55f};
  /// Under the base and the knob; 0 alpha draws none (the look area).
  glm::vec4 shadeColor{0.04f, 0.06f, 0.09f, 0.35f};

  OnScreenJoystick() { color = {1.0f, 1.0f, 1.0f, 0.3f}; }

 protected:
  void OnDisable() override;

 public:
  glm::vec2 value() const { return value_; }
  /// Base diameter in local units for `placement`, after the thumb-size minimum.
  float BaseDiameter(const Placement& placement) const;

  void Populate(DrawBuilder& out, const Placement& placement) const override;
  bool Raycast(glm::vec2 screen, const Placement& placement) const override;

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  bool UsesDragThreshold() const override { return false; }
  void OnDrag(const PointerEventData& data) override;

 private:
  void Follow(glm::vec2 screen);
  void Report(glm::vec2 value);

  glm::vec2 value_{0.0f};
  int pointerId_ = 0;
  bool held_ = false;
};

/// A round button held while a finger that pressed it stays down (sliding off keeps it held,
/// so aiming while firing does not drop the trigger).
class OnScreenButton : public Graphic, public PointerPressHandler {
 public:
  std::string buttonName = "Fire";
  /// Drawn in the middle: the icon when it has a sprite, else the label.
  Sprite icon;
  std::string label;
  glm::vec4 labelColor{1.0f, 1.0f, 1.0f, 0.9f};
  /// Smallest diameter on screen, in millimetres.
  float minimumSizeMm = 9.0f;
  /// Multiplies the colour while held.
  glm::vec4 pressedTint{1.3f, 1.3f, 1.3f, 1.8f};
  /// The disc under the button and the rim around it.
  glm::vec4 shadeColor{0.04f, 0.06f, 0.09f, 0.45f};
  glm::vec4 rimColor{1.0f, 1.0f, 1.0f, 0.75f};

  OnScreenButton() { color = {1.0f, 1.0f, 1.0f, 0.3f}; }

 protected:
  void OnDisable() override;

 public:
  bool held() const { return held_; }
  /// Diameter in local units for `placement`, after the thumb-size minimum.
  float Diameter(const Placement& placement) const;

  void Populate(DrawBuilder& out, const Placement& placement) const override;
  bool Raycast(glm::vec2 screen, const Placement& placement) const override;

 protected:
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  void Report(bool held);

  int pointerId_ = 0;
  bool held_ = false;
};

}  // namespace ui
