#include "presentation/UIAnimations.h"

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kSlideDelay = 0.01f;  // seconds: lets the panel's layout settle first
}

void UIAnimations::Awake() {
  RegisterTweenCallback("MoveUI", tween::Vec2Callback([this](glm::vec2 p) { MoveUI(p); }));
}

void UIAnimations::OnEnable() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  // A slide cut short by hiding the panel would otherwise go on beside the new one and fight it.
  tween::Tween::Stop(&gameObject(), tween::Kind::Value);
  // The outcome dialogs it slides in are shown as game time freezes; a scaled slide would leave
  // them off screen.
  tween::Tween::ValueTo(
      &gameObject(),
      tween::Hash("to", targetPos, "from", rect->anchoredPosition, "speed", speed, "delay", kSlideDelay,
                  "onupdatetarget", &gameObject(), "onupdate", "MoveUI", "ignoretimescale", true));
}

void UIAnimations::MoveUI(glm::vec2 position) {
  if (auto* rect = GetComponent<ui::RectTransform>()) rect->anchoredPosition = position;
}
