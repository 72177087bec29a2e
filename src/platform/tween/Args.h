#pragma once
// The table of named arguments a tween is started with: Hash("position", p, "time", 2.0f, ...).
// Keys are matched whatever their letter case ("easeType" and "easetype" are one key).
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tween/Ease.h"

namespace engine {
class GameObject;
}

namespace tween {

using FloatCallback = std::function<void(float)>;
using Vec2Callback = std::function<void(glm::vec2)>;
using Vec3Callback = std::function<void(glm::vec3)>;

using Value = std::variant<float, int, bool, std::string, glm::vec2, glm::vec3, engine::GameObject*, LoopType,
                           EaseType, FloatCallback, Vec2Callback, Vec3Callback>;

class Args {
 public:
  /// Stores `value` under `key`; a key given twice keeps the later value.
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The pairs in the order given, keys as spelled.
  const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }
  /// Whether two keys are one key (letter case aside).
  static bool SameKey(std::string_view a, std::string_view b);

  // Typed reads. A value of the wrong kind (or a number that is not finite) is ignored with a warning,
  // so a mistyped scene value never stops the game.

  /// A float or an int.
  std::optional<float> Number(std::string_view key) const;
  /// A bool, or an int (non-zero is true).
  std::optional<bool> Flag(std::string_view key) const;
  /// A number, a 2D or a 3D vector, widened to 3D; `dims` says which of the three was given.
  std::optional<glm::vec3> Vector(std::string_view key, int* dims = nullptr) const;
  std::optional<std::string> Text(std::string_view key) const;
  engine::GameObject* Object(std::string_view key) const;
  /// A LoopType, its name ("pingPong") or its number (0, 1, 2).
  std::optional<LoopType> Loop(std::string_view key) const;
  /// An EaseType, its name ("easeInOutSine") or its number.
  std::optional<EaseType> Ease(std::string_view key) const;

 private:
  void WarnWrongKind(std::string_view key, std::string_view wanted) const;
  std::vector<std::pair<std::string, Value>> entries_;
};

namespace detail {
template <class T>
Value ToValue(T&& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, double>)
    return static_cast<float>(value);
  else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
    return std::string(value);
  else
    return Value(std::forward<T>(value));
}

inline void Fill(Args&) {}
template <class K, class V, class... Rest>
void Fill(Args& args, K&& key, V&& value, Rest&&... rest) {
  args.Set(std::string_view(key), ToValue(std::forward<V>(value)));
  Fill(args, std::forward<Rest>(rest)...);
}
}  // namespace detail

/// Builds an argument table from key, value, key, value, ...
template <class... Pairs>
Args Hash(Pairs&&... pairs) {
  static_assert(sizeof...(Pairs) % 2 == 0, "Hash takes key, value pairs");
  Args args;
  detail::Fill(args, std::forward<Pairs>(pairs)...);
  return args;
}

}  // namespace tween
