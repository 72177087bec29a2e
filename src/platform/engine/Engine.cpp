#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
std::function<void(Scene&)> g_render;
double g_fixedAccumulator = 0.0;
}  // namespace

void Engine::SetRenderer(std::function<void(Scene&)> render) { g_render = std::move(render); }

void Engine::Reset() {
  SceneManager::Unload();
  Time::Reset();
  g_fixedAccumulator = 0.0;
}

void Engine::Tick(float realSeconds) {
  const float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = real;
  Time::deltaTime_ = real * std::max(0.0f, Time::timeScale);
  Time::realtime_ += real;

  SceneManager::AdvancePendingLoad();
  if (Scene* scene = SceneManager::GetActiveScene()) {
    scene->RunStarts();
    g_fixedAccumulator += Time::deltaTime_;
    while (Time::timeScale > 0.0f && g_fixedAccumulator >= Time::fixedDeltaTime) {
      g_fixedAccumulator -= Time::fixedDeltaTime;
      ++Time::fixedStepCount_;
      Time::inFixedStep_ = true;
      scene->FixedStep();
      Time::inFixedStep_ = false;
      if (SceneManager::GetActiveScene() != scene) break;
    }
    if (Time::timeScale <= 0.0f) g_fixedAccumulator = 0.0;
    Time::time_ += Time::deltaTime_;
    scene->Update();
    scene->ResumeRoutines();
    scene->RunDelayedCalls();
    scene->LateUpdate();
    scene->EndOfFrame();
    if (g_render) g_render(*scene);
  } else {
    Time::time_ += Time::deltaTime_;
  }
  SceneManager::FinishFrame();
}

void Engine::RunFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Tick(realSeconds);
}

}  // namespace engine
