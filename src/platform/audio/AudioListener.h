#pragma once
// The ears of the game: one loudness and one pause switch over every audio source, and where the
// ears are and which way they face for the sources heard in space (the player's camera places
// them every frame).
#include <glm/vec3.hpp>

namespace audio {

class AudioListener {
 public:
  /// Loudness of everything, 0 to 1 (values outside are clipped). Default 1.
  static inline float volume = 1.0f;
  /// While true every source holds where it is, its clock too.
  static inline bool pause = false;
  /// World position of the ears; the way the right ear points, the face looks and the crown
  /// points (the game's axes: +X right, +Y up, +Z ahead).
  static inline glm::vec3 position{0.0f};
  static inline glm::vec3 right{1.0f, 0.0f, 0.0f};
  static inline glm::vec3 forward{0.0f, 0.0f, 1.0f};
  static inline glm::vec3 up{0.0f, 1.0f, 0.0f};
};

}  // namespace audio
