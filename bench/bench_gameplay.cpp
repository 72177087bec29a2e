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

void BM_GameplayFrameLevel500(benchmark::State& state) {
  bench_level500::Start();
  for (auto _ : state) engine::Engine::Tick(1.0f / 60.0f);
  state.counters["robots"] =
      static_cast<double>(engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>().size());
  engine::Engine::Reset();
}
BENCHMARK(BM_GameplayFrameLevel500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
