// One frame of the gameplay scene at level 500, headless: the whole scene (map, props, pickups,
// HUD and dialogs) with the level's robots spawned by the game's own spawner and the mission
// dialog closed; with 254 robots (the level's own count) and with 1000. Each measures the same
// 10 s of play from the same start, so runs compare; the mean CPU time of each half of it is a
// counter, as the fight moves on. And the build of the gameplay scene, cold (the navigation mesh
// built afresh, as on a level's first load) and warm (the mesh shared from the last build).
#include <benchmark/benchmark.h>

#include <vector>

#include "CpuTime.h"
#include "level500.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Enemy.h"
#include "platform/nav/NavMesh.h"
#include "scenes/GamePlay.h"

namespace {

constexpr int kPlayFrames = 600;

void GameplayFrames(benchmark::State& state, int robots) {
  if (const std::string failure = bench_level500::Start(robots); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    engine::Engine::Reset();
    return;
  }
  std::vector<double> micros;
  micros.reserve(kPlayFrames);
  for (auto _ : state) {
    const double start = bench_cpu::ThreadMicros();
    engine::Engine::Tick(1.0f / 60.0f);
    micros.push_back(bench_cpu::ThreadMicros() - start);
  }
  const std::size_t half = micros.size() / 2;
  auto mean = [&](std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += micros[i];
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
  };
  state.counters["first_half_cpu_us"] = mean(0, half);
  state.counters["second_half_cpu_us"] = mean(half, micros.size());
  state.counters["robots"] =
      static_cast<double>(engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>().size());
  engine::Engine::Reset();
}

void BM_GameplayFrameLevel500(benchmark::State& state) {
  GameplayFrames(state, bench_level500::kRobots);
  state.SetLabel("goal: under 0.5 ms");
}
BENCHMARK(BM_GameplayFrameLevel500)->Iterations(kPlayFrames)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrame1000Robots(benchmark::State& state) {
  GameplayFrames(state, 1000);
  state.SetLabel("goal: under 1 ms and under 3x BM_GameplayFrameLevel500");
}
BENCHMARK(BM_GameplayFrame1000Robots)->Iterations(kPlayFrames)->Unit(benchmark::kMicrosecond);

void SceneBuilds(benchmark::State& state, bool cold) {
  engine::Debug::SetEcho(false);
  if (!cold) {
    engine::Scene first("GamePlay");
    scenes::BuildGamePlay(first);
  }
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      nav::NavMesh::ForgetShared();
      state.ResumeTiming();
    }
    engine::Scene scene("GamePlay");
    scenes::BuildGamePlay(scene);
    benchmark::DoNotOptimize(scene.objects().size());
  }
}

void BM_GameplaySceneBuildCold(benchmark::State& state) { SceneBuilds(state, true); }
BENCHMARK(BM_GameplaySceneBuildCold)->Unit(benchmark::kMillisecond);

void BM_GameplaySceneBuildWarm(benchmark::State& state) { SceneBuilds(state, false); }
BENCHMARK(BM_GameplaySceneBuildWarm)->Unit(benchmark::kMillisecond);

}  // namespace
