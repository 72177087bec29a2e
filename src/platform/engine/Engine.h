#pragma once
// The frame loop shared by the window, headless runs, tests and the bot. One frame:
// pending scene load advances, Start of new components, fixed steps (0.02 s of scaled time each,
// none while the time scale is 0), Update, routines, delayed calls, LateUpdate, end of frame
// (deferred destruction), render, scene replacement.
#include <functional>

namespace engine {

class Scene;

/// Where the last frame's time went, for the timedemo and anyone tuning a frame.
struct FrameCost {
  double simulationMs = 0.0;  // load steps, starts, fixed steps, updates, routines, end of frame
  double renderMs = 0.0;      // the render hook: drawing submitted (the swap is the window's)
  bool loading = false;       // a scene was built in this frame, or this was a new scene's first
};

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
  /// The cost of the frame `Tick` ran last.
  static const FrameCost& lastFrame();

  /// Longest real frame counted, so a stall does not become a burst of fixed steps.
  static constexpr float kMaxFrameSeconds = 0.1f;
};

}  // namespace engine
