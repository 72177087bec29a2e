#pragma once
// The ears of the game: one loudness and one pause switch over every audio source.

namespace audio {

class AudioListener {
 public:
  /// Loudness of everything, 0 to 1 (values outside are clipped). Default 1.
  static inline float volume = 1.0f;
  /// While true every source holds where it is, its clock too.
  static inline bool pause = false;
};

}  // namespace audio
