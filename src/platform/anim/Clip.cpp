/*
 * Turns a clip into a pose: Sample converts normalized time to seconds, reads each track's keys
 * there and runs the procedural function last, so its values replace those of the tracks.
 */
#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorController.h"

namespace anim {
namespace {

// The value of a key list at `time`: held before the first key and after the last, blended between.
template <class Key, class Value, class Blend>
std::optional<Value> SampleKeys(const std::vector<Key>& keys, float time, Value Key::*value, Blend blend) {
  // No value leaves the pose entry unset, so the animator keeps what lower layers gave.
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return keys.front().*value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Keys must be in time order. Between keys at 1 and 3 seconds, time 2.5 blends by 0.75; of two
    // keys at the same time, the later wins, giving a jump.
    if (time < b.time) {
      const float span = b.time - a.time;
      return blend(a.*value, b.*value, span > 0.0f ? (time - a.time) / span : 1.0f);
    }
  }
  return keys.back().*value;
}

}  // namespace

Pose::Entry& Pose::At(std::string_view bone) {
  for (Entry& e : entries_)
    if (e.bone == bone) return e;
  entries_.push_back({std::string(bone), std::nullopt, std::nullopt});
  return entries_.back();
}

void Clip::Sample(float normalizedTime, Pose& pose) const {
  float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  if (loop) {
    // floor also wraps negative times: -0.25 becomes 0.75. Exactly 1 becomes 0, the start.
    t -= std::floor(t);
  } else {
    t = std::clamp(t, 0.0f, 1.0f);
  }
  const float seconds = t * std::max(0.0f, length);
  for (const BoneTrack& track : tracks) {
    if (auto p =
            SampleKeys(track.positions, seconds, &PositionKey::localPosition,
                       [](const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); }))
      pose.SetPosition(track.bone, *p);
    if (auto r =
            SampleKeys(track.rotations, seconds, &RotationKey::localRotation,
                       [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); }))
      pose.SetRotation(track.bone, *r);
  }
  if (procedural) procedural(t, pose);
}

}  // namespace anim
