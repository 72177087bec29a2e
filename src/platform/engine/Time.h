#pragma once
// Game time: the global scale, scaled and real frame deltas, game time and real time.

namespace engine {

class Time {
 public:
  /// Multiplies every scaled delta; 0 freezes game time (pause, dialogs). Default 1.
  static float timeScale;
  /// Seconds between fixed steps, in scaled time.
  static constexpr float fixedDeltaTime = 0.02f;

  /// Scaled seconds of the current frame; inside a fixed step, fixedDeltaTime.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  /// Real seconds of the current frame, untouched by the scale.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Scaled seconds since the game started.
  static double time() { return time_; }
  /// Real seconds since the game started.
  static double realtimeSinceStartup() { return realtime_; }
  /// Number of the current frame; the first frame is 1.
  static long frameCount() { return frameCount_; }
  /// Fixed steps run since the game started.
  static long fixedStepCount() { return fixedStepCount_; }

 private:
  friend class Engine;
  friend class Scene;
  static void Reset();
  static float deltaTime_;
  static float unscaledDeltaTime_;
  static double time_;
  static double realtime_;
  static long frameCount_;
  static long fixedStepCount_;
  static bool inFixedStep_;
};

}  // namespace engine
