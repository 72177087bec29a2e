// One frame of the gameplay scene at level 500, headless: the whole scene (map, props, pickups,
// HUD and dialogs) with all 254 robots of the level spawned and the mission dialog closed.
#include <benchmark/benchmark.h>

#include "level500.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Enemy.h"
#include "scenes/GamePlay.h"

namespace {

// One repetition by default, so a CI run stays short; --benchmark_repetitions=5 gives the median.
void BM_GameplayFrameLevel500(benchmark::State& state) {
  if (const std::string failure = bench_level500::Start(); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    engine::Engine::Reset();
    return;
  }
  for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
  state.counters["robots"] =
      static_cast<double>(engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>().size());
  state.SetLabel("goal: under 0.5 ms");
  engine::Engine::Reset();
}
BENCHMARK(BM_GameplayFrameLevel500)->Unit(benchmark::kMicrosecond);

void BM_GameplaySceneBuild(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  for (auto _ : state) {
    engine::Scene scene("GamePlay");
    scenes::BuildGamePlay(scene);
    benchmark::DoNotOptimize(scene.objects().size());
  }
}
BENCHMARK(BM_GameplaySceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
