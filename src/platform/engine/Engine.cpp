/*
 * Drives one frame at a time: it clamps the real time passed in, derives scaled time from it and
 * walks the active scene through its phases in a fixed order. Scaled time collects in an
 * accumulator that is paid out in whole fixed steps, the rest being kept for later frames. The
 * render hook is timed apart from everything else, so lastFrame can split the cost.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
std::function<void(Scene&)> g_render;
double g_fixedAccumulator = 0.0;
FrameCost g_lastFrame;
std::size_t g_loadsAtLastStart = 0;  // scenes put in place by the start of the last frame

using Clock = std::chrono::steady_clock;
double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

void Engine::SetRenderer(std::function<void(Scene&)> render) { g_render = std::move(render); }

void Engine::Reset() {
  SceneManager::Unload();
  Time::Reset();
  g_fixedAccumulator = 0.0;
}

void Engine::Tick(float realSeconds) {
  // A stall of 0.5 s counts as 0.1 s, about five fixed steps of 0.02 s at time scale 1; a negative
  // time counts as 0.
  const float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = real;
  Time::deltaTime_ = real * std::max(0.0f, Time::timeScale);
  Time::realtime_ += real;

  const Clock::time_point start = Clock::now();
  // Both start equal, so a frame without a scene reports 0 ms of rendering.
  Clock::time_point renderStart{}, renderEnd{};
  // A scene put in place since the last frame runs its first frame now: its starts and its first
  // draw (shaders, meshes, textures) belong to the load.
  const std::size_t loadsBefore = SceneManager::loadHistory().size();
  const bool firstOfScene = loadsBefore != g_loadsAtLastStart;
  g_loadsAtLastStart = loadsBefore;
  SceneManager::AdvancePendingLoad();
  if (Scene* scene = SceneManager::GetActiveScene()) {
    scene->RunStarts();
    g_fixedAccumulator += Time::deltaTime_;
    // At 1/60 s a frame the first adds 0.0167 and runs no step; the second reaches 0.0333, runs
    // one and keeps 0.0133.
    while (Time::timeScale > 0.0f && g_fixedAccumulator >= Time::fixedDeltaTime) {
      g_fixedAccumulator -= Time::fixedDeltaTime;
      ++Time::fixedStepCount_;
      Time::inFixedStep_ = true;
      scene->FixedStep();
      Time::inFixedStep_ = false;
      if (SceneManager::GetActiveScene() != scene) break;
    }
    if (Time::timeScale <= 0.0f) g_fixedAccumulator = 0.0;
    // Moves on after the fixed steps, so waits and delayed calls below are checked against this
    // frame's new time.
    Time::time_ += Time::deltaTime_;
    scene->Update();
    scene->ResumeRoutines();
    scene->RunDelayedCalls();
    scene->LateUpdate();
    scene->EndOfFrame();
    renderStart = Clock::now();
    if (g_render) g_render(*scene);
    renderEnd = Clock::now();
  } else {
    Time::time_ += Time::deltaTime_;
  }
  SceneManager::FinishFrame();
  const double renderMs = MsBetween(renderStart, renderEnd);
  g_lastFrame = {.simulationMs = MsBetween(start, Clock::now()) - renderMs,
                 .renderMs = renderMs,
                 .loading = firstOfScene || SceneManager::loadHistory().size() != loadsBefore};
}

const FrameCost& Engine::lastFrame() { return g_lastFrame; }

void Engine::RunFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Tick(realSeconds);
}

}  // namespace engine
