#pragma once
// The kind of one tween slot of a TweenEffectGenerator, stored in the scenes as a number.
enum class TweenEffect : int {
  None = 0,
  MoveTo = 1,
  RotateTo = 2,
  ScaleTo = 3,
};
