/*
 * Turns the names of curves and loop kinds into enum values and evaluates the curves. Args calls
 * the two name lookups for arguments given as text, and TweenSystem calls Ease on each step with
 * the fraction of time gone. The curves work on plain fractions from 0 to 1, so the caller blends
 * its own start and end values with the result.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace tween {
namespace {

using E = EaseType;
// One row for each enumerator of EaseType. A new curve needs a row here, a larger array size and a
// case in Ease; without the row it can be chosen by value or number but not by name.
constexpr std::array<std::pair<std::string_view, EaseType>, 32> kEaseNames{{
    {"linear", E::Linear},
    {"easeInQuad", E::EaseInQuad},
    {"easeOutQuad", E::EaseOutQuad},
    {"easeInOutQuad", E::EaseInOutQuad},
    {"easeInCubic", E::EaseInCubic},
    {"easeOutCubic", E::EaseOutCubic},
    {"easeInOutCubic", E::EaseInOutCubic},
    {"easeInQuart", E::EaseInQuart},
    {"easeOutQuart", E::EaseOutQuart},
    {"easeInOutQuart", E::EaseInOutQuart},
    {"easeInQuint", E::EaseInQuint},
    {"easeOutQuint", E::EaseOutQuint},
    {"easeInOutQuint", E::EaseInOutQuint},
    {"easeInSine", E::EaseInSine},
    {"easeOutSine", E::EaseOutSine},
    {"easeInOutSine", E::EaseInOutSine},
    {"easeInExpo", E::EaseInExpo},
    {"easeOutExpo", E::EaseOutExpo},
    {"easeInOutExpo", E::EaseInOutExpo},
    {"easeInCirc", E::EaseInCirc},
    {"easeOutCirc", E::EaseOutCirc},
    {"easeInOutCirc", E::EaseInOutCirc},
    {"easeInBounce", E::EaseInBounce},
    {"easeOutBounce", E::EaseOutBounce},
    {"easeInOutBounce", E::EaseInOutBounce},
    {"easeInBack", E::EaseInBack},
    {"easeOutBack", E::EaseOutBack},
    {"easeInOutBack", E::EaseInOutBack},
    {"easeInElastic", E::EaseInElastic},
    {"easeOutElastic", E::EaseOutElastic},
    {"easeInOutElastic", E::EaseInOutElastic},
    {"spring", E::Spring},
}};

// Equal sizes are settled first, so one index can walk both views. The unsigned cast is needed
// because std::tolower is undefined for negative values other than EOF.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A damped swing past the end and back: exactly 0 at the start and 1 at the end. The easing library has
// no spring of its own.
float SpringEase(float t) {
  // The factor (1 - t) squared shrinks the swing to nothing at t = 1, while the cosine makes it
  // cross 1 at t = 0.2 and 0.6. At t = 0.4 the cosine is -1, giving 1 + 0.36 = 1.36, the swing
  // past the end; at t = 0.8 it is 1, giving 1 - 0.04 = 0.96.
  return 1.0f - (1.0f - t) * (1.0f - t) * std::cos(2.5f * std::numbers::pi_v<float> * t);
}

}  // namespace

// An unknown name gives nothing and no log line; Args::Ease does the warning, since it knows the
// key.
std::optional<EaseType> EaseNamed(std::string_view name) {
  for (const auto& [text, type] : kEaseNames)
    if (SameLetters(text, name)) return type;
  return std::nullopt;
}

std::optional<LoopType> LoopNamed(std::string_view name) {
  if (SameLetters(name, "none")) return LoopType::None;
  if (SameLetters(name, "loop")) return LoopType::Loop;
  if (SameLetters(name, "pingPong")) return LoopType::PingPong;
  return std::nullopt;
}

// Expects `t` within 0 to 1, which TweenSystem::Advance ensures by clamping or wrapping the time
// first. The library's run takes the position, then the start and end values; the float ends make
// the result a float.
float Ease(EaseType type, float t) {
  using tweeny::easing;
  switch (type) {
    case E::Linear:
      return easing::linear.run(t, 0.0f, 1.0f);
    case E::EaseInQuad:
      return easing::quadraticIn.run(t, 0.0f, 1.0f);
    case E::EaseOutQuad:
      return easing::quadraticOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutQuad:
      return easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case E::EaseInCubic:
      return easing::cubicIn.run(t, 0.0f, 1.0f);
    case E::EaseOutCubic:
      return easing::cubicOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutCubic:
      return easing::cubicInOut.run(t, 0.0f, 1.0f);
    case E::EaseInQuart:
      return easing::quarticIn.run(t, 0.0f, 1.0f);
    case E::EaseOutQuart:
      return easing::quarticOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutQuart:
      return easing::quarticInOut.run(t, 0.0f, 1.0f);
    case E::EaseInQuint:
      return easing::quinticIn.run(t, 0.0f, 1.0f);
    case E::EaseOutQuint:
      return easing::quinticOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutQuint:
      return easing::quinticInOut.run(t, 0.0f, 1.0f);
    case E::EaseInSine:
      return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
    case E::EaseOutSine:
      return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutSine:
      return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
    // The library's exponential curves stop a hair short of their ends; land exactly there.
    case E::EaseInExpo:
      // A rising exponential, 2 to the power 10(t - 1), is about 0.001 at t = 0 but exactly 1 at t
      // = 1, so only the start is pinned here.
      return t <= 0.0f ? 0.0f : easing::exponentialIn.run(t, 0.0f, 1.0f);
    case E::EaseOutExpo:
      // The mirrored case: exact at the start, short of 1 at the end.
      return t >= 1.0f ? 1.0f : easing::exponentialOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutExpo:
      // Both halves are exponential, so both ends need pinning.
      return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : easing::exponentialInOut.run(t, 0.0f, 1.0f);
    case E::EaseInCirc:
      return easing::circularIn.run(t, 0.0f, 1.0f);
    case E::EaseOutCirc:
      return easing::circularOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutCirc:
      return easing::circularInOut.run(t, 0.0f, 1.0f);
    case E::EaseInBounce:
      return easing::bounceIn.run(t, 0.0f, 1.0f);
    case E::EaseOutBounce:
      return easing::bounceOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutBounce:
      return easing::bounceInOut.run(t, 0.0f, 1.0f);
    // Back and elastic curves leave the range 0 to 1 on the way, like the spring, so the result
    // must not be used where a fraction outside it would do harm, such as an index.
    case E::EaseInBack:
      return easing::backIn.run(t, 0.0f, 1.0f);
    case E::EaseOutBack:
      return easing::backOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutBack:
      return easing::backInOut.run(t, 0.0f, 1.0f);
    case E::EaseInElastic:
      return easing::elasticIn.run(t, 0.0f, 1.0f);
    case E::EaseOutElastic:
      return easing::elasticOut.run(t, 0.0f, 1.0f);
    case E::EaseInOutElastic:
      return easing::elasticInOut.run(t, 0.0f, 1.0f);
    case E::Spring:
      return SpringEase(t);
  }
  // Reached only by a value that is no enumerator; it then moves evenly.
  return t;
}

}  // namespace tween
