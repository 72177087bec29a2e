#pragma once
// The frame loop shared by the window, headless runs, tests and the bot. One frame:
// pending scene load advances, Start of new components, fixed steps (0.02 s of scaled time each,
// none while the time scale is 0), Update, routines, delayed calls, LateUpdate, end of frame
// (deferred destruction), render, scene replacement.
#include <functional>

namespace engine {

class Scene;

class Engine {
 public:
  /// Runs one frame that lasted `realSeconds` of real time.
  static void Tick(float realSeconds);
  /// Runs `frames` frames of `realSeconds` each (tests and headless runs).
  static void RunFrames(int frames, float realSeconds = 1.0f / 60.0f);
  /// Called after each frame with the scene to draw; empty when headless.
  static void SetRenderer(std::function<void(Scene&)> render);
  /// Drops the scene and resets time (tests start each case from here).
  static void Reset();

  /// Longest real frame counted, so a stall does not become a burst of fixed steps.
  static constexpr float kMaxFrameSeconds = 0.1f;
};

}  // namespace engine
