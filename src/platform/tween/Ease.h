#pragma once
// Ease curves and loop kinds of the tweens, and the names scenes give them ("easeInOutSine").
#include <optional>
#include <string_view>

namespace tween {

enum class EaseType {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  Spring,
};

/// What a tween does at its end: stop, start over, or run back and forth for ever.
enum class LoopType { None, Loop, PingPong };

/// The ease a tween uses when its arguments name none: a quick start that settles softly.
inline constexpr EaseType kDefaultEase = EaseType::EaseOutExpo;

/// The curve of `name` ("linear", "easeOutBounce", "spring"; any letter case), or nothing.
std::optional<EaseType> EaseNamed(std::string_view name);
/// "none", "loop" or "pingPong" (any letter case), or nothing.
std::optional<LoopType> LoopNamed(std::string_view name);

/// The eased fraction at `t` (0 at the start, 1 at the end); some curves overshoot.
float Ease(EaseType type, float t);

}  // namespace tween
