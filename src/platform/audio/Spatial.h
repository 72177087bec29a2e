#pragma once
// Sound in space: how loud a source is for the listener's two ears, from how far away it is and
// to which side. A pure computation, so it holds with or without a sound device (a source's
// heard()); the device plays the same distance curve through its own distance model and places
// the sound all round the listener itself (HRTF in headphones).
#include <glm/vec3.hpp>

namespace audio {

/// How loudness falls off with distance from the listener.
enum class Rolloff {
  None,     // the same everywhere, heard in both ears alike (interface sounds, music, voices)
  Inverse,  // full up to minDistance, then minDistance / distance, no further fall past maxDistance
  Linear,   // full up to minDistance, then falling evenly to silence at maxDistance
};

struct Attenuation {
  Rolloff rolloff = Rolloff::None;
  /// Metres.
  float minDistance = 1.0f;
  float maxDistance = 60.0f;
};

/// Gains of the two ears, 0 to 1.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
  bool operator==(const StereoGain&) const = default;
};

/// A curve's distances as they are used: a missing near distance is 1 m and none is under 1 cm;
/// a missing far one is the near one, and one nearer than the near one is raised to it. An
/// endless far distance stays endless (the sound never stops fading).
struct Reach {
  float near;
  float far;
};
Reach ReachOf(const Attenuation& curve);

/// 0 to 1: the distance part of the curve.
float Falloff(const Attenuation& curve, float distance);
/// Both ears for a sound at `source` heard at `listener`, whose right hand points along
/// `listenerRight`. A sound straight ahead, behind or on top of the listener is heard alike in
/// both ears; one to the side is full in that ear and much fainter in the other.
StereoGain Spatialize(const Attenuation& curve, const glm::vec3& source, const glm::vec3& listener,
                      const glm::vec3& listenerRight);

}  // namespace audio
