#pragma once
// The graphics quality levels, 0 "Very Low" to 5 "Ultra". A level sets the internal resolution
// (the world is drawn at a fraction of the window's pixels and scaled up), how many particles
// the effects keep, and the shadow map's size and reach.
#include <string_view>

namespace render {

struct QualityLevel {
  const char* name;
  float renderScale;     // of the drawable size, 0.5 .. 1
  float particleScale;   // of each effect's maxParticles and emission rate
  int shadowMapSize;     // texels per side; 0: no shadows
  float shadowDistance;  // metres from the camera that shadows reach
  /// Frames between redraws of the shadow map; in between the last one is reused (the
  /// shadows trail by a frame, which nobody sees at 60 frames per second).
  int shadowInterval;
};

class Quality {
 public:
  static constexpr int kLevelCount = 6;
  /// The level a fresh installation plays at; it holds 60 frames per second on a software
  /// renderer at 1280x720.
  static constexpr int kDefaultLevel = 3;

  /// Out-of-range requests are clamped to 0..5, with a warning.
  static void SetLevel(int level);
  static int GetLevel() { return level_; }
  static const QualityLevel& current() { return Describe(level_); }
  /// The table entry of `level`, clamped.
  static const QualityLevel& Describe(int level);
  static std::string_view Name(int level) { return Describe(level).name; }

 private:
  static int level_;
};

}  // namespace render
