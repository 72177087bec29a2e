/*
 * Stores named tween arguments in a small list and reads them back by kind. The typed reads share
 * one pattern: Find looks the key up, a missing key gives an empty result quietly, and a value of
 * an unusable kind gives the same empty result after WarnWrongKind has logged it. Callers can
 * therefore supply a default without telling the two cases apart.
 */
#include "platform/tween/Args.h"

#include <cctype>
#include <cmath>

#include "platform/engine/Debug.h"

namespace tween {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool Args::SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Overwrites in place, so an entry keeps its first position and spelling: "Time" 1 followed by
// "time" 2 leaves one entry "Time" holding 2.
void Args::Set(std::string_view key, Value value) {
  for (auto& [k, v] : entries_)
    if (SameKey(k, key)) {
      v = std::move(value);
      return;
    }
  entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into entries_, so a later Set that adds a key may invalidate it.
const Value* Args::Find(std::string_view key) const {
  for (const auto& [k, v] : entries_)
    if (SameKey(k, key)) return &v;
  return nullptr;
}

void Args::WarnWrongKind(std::string_view key, std::string_view wanted) const {
  engine::Debug::LogWarning("Tween argument \"" + std::string(key) + "\" should be " + std::string(wanted) +
                            "; ignored");
}

std::optional<float> Args::Number(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (const auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
  if (const auto* f = std::get_if<float>(v); f && std::isfinite(*f)) return *f;
  WarnWrongKind(key, "a finite number");
  return std::nullopt;
}

// A float is not taken as a flag: 1.0f logs the warning, 1 reads as true.
std::optional<bool> Args::Flag(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (const auto* b = std::get_if<bool>(v)) return *b;
  if (const auto* i = std::get_if<int>(v)) return *i != 0;
  WarnWrongKind(key, "true or false");
  return std::nullopt;
}

// Missing components become 0, so the number 5 reads as (5, 0, 0) with `dims` 1. `dims` is written
// only on success; on failure the caller's value stays.
std::optional<glm::vec3> Args::Vector(std::string_view key, int* dims) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  std::optional<glm::vec3> out;
  int given = 0;
  if (const auto* i = std::get_if<int>(v)) {
    out = glm::vec3(static_cast<float>(*i), 0.0f, 0.0f);
    given = 1;
  } else if (const auto* f = std::get_if<float>(v)) {
    out = glm::vec3(*f, 0.0f, 0.0f);
    given = 1;
  } else if (const auto* v2 = std::get_if<glm::vec2>(v)) {
    out = glm::vec3(*v2, 0.0f);
    given = 2;
  } else if (const auto* v3 = std::get_if<glm::vec3>(v)) {
    out = *v3;
    given = 3;
  }
  // `out` is empty for kinds such as bool or text. The zeros filled in are finite, so only the
  // given components can fail the second test.
  if (!out || !Finite(*out)) {
    WarnWrongKind(key, "a finite number or vector");
    return std::nullopt;
  }
  if (dims) *dims = given;
  return out;
}

std::optional<std::string> Args::Text(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  WarnWrongKind(key, "a text");
  return std::nullopt;
}

// A stored null pointer comes back without a warning, just like a missing key.
engine::GameObject* Args::Object(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return nullptr;
  if (auto* const* o = std::get_if<engine::GameObject*>(v)) return *o;
  WarnWrongKind(key, "a scene object");
  return nullptr;
}

std::optional<LoopType> Args::Loop(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (const auto* l = std::get_if<LoopType>(v)) return *l;
  // The range is checked before the cast so that no value outside the enumerators gets through; 3
  // falls on to the warning.
  if (const auto* i = std::get_if<int>(v); i && *i >= 0 && *i <= 2) return static_cast<LoopType>(*i);
  if (const auto* s = std::get_if<std::string>(v))
    if (auto named = LoopNamed(*s)) return named;
  WarnWrongKind(key, "none, loop or pingPong");
  return std::nullopt;
}

std::optional<EaseType> Args::Ease(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  if (const auto* e = std::get_if<EaseType>(v)) return *e;
  // Spring is the last enumerator, number 31. A curve added after it needs this bound moved, or
  // its number is refused.
  if (const auto* i = std::get_if<int>(v); i && *i >= 0 && *i <= static_cast<int>(EaseType::Spring))
    return static_cast<EaseType>(*i);
  if (const auto* s = std::get_if<std::string>(v))
    if (auto named = EaseNamed(*s)) return named;
  WarnWrongKind(key, "an ease name such as easeInOutSine");
  return std::nullopt;
}

}  // namespace tween
