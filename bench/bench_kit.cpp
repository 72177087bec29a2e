// Frame cost of the kit at the largest enemy count: 254 robots, 30 of them hunting the player, on
// hilly terrain with obstacles, all walking in one crowd on the navigation mesh. Reports the
// per-frame median and spread of the main thread's CPU time as counters (microseconds), so other
// work on a shared machine does not enter them. And the build of the navigation mesh
// of the real gameplay map (both play areas and the hills between), without the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CpuTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Navigation.h"
#include "platform/kit/Prefabs.h"
#include "platform/physics/Collider.h"
#include "scenes/GamePlay.h"

namespace {

constexpr int kRobots = 254;
constexpr int kHunting = 30;

void BuildBattlefield(engine::Scene& s) {
  engine::Random::InitState(500);
  engine::GameObject* ground = s.CreateObject("Terrain");
  ground->transform().SetPosition({-150, 0, -150});
  auto* terrain = ground->AddComponent<physics::TerrainCollider>();
  terrain->samplesX = terrain->samplesZ = 129;
  terrain->size = {300, 12, 300};
  for (int z = 0; z < 129; ++z)
    for (int x = 0; x < 129; ++x)
      terrain->heights.push_back(0.5f + 0.25f * std::sin(x * 0.11f) * std::cos(z * 0.07f));
  for (int i = 0; i < 60; ++i) {
    engine::GameObject* rock = s.CreateObject("Obstacle");
    const float x = engine::Random::Range(-120.0f, 120.0f), z = engine::Random::Range(-120.0f, 120.0f);
    rock->transform().SetPosition({x, terrain->SampleHeight(x, z) + 1.0f, z});
    rock->AddComponent<physics::BoxCollider>()->size = {engine::Random::Range(1.0f, 6.0f), 3.0f,
                                                        engine::Random::Range(1.0f, 6.0f)};
  }
  if (!s.System<kit::Navigation>().AddArea({{0, 6, 0}, {125, 12, 125}})) std::abort();
  engine::GameObject* player = s.CreateObject("Player");
  player->transform().SetPosition({0, terrain->SampleHeight(0, 0), 0});
  kit::BuildPlayer(*player);
  player->GetComponent<kit::FpsPlayer>()->hitPoints = 1e9f;  // keep the robots shooting throughout
  const engine::Prefab kinds[2] = {kit::RobotPrefab(kit::RobotKind::Trooper()),
                                   kit::RobotPrefab(kit::RobotKind::Brute())};
  for (int i = 0; i < kRobots; ++i) {
    const float x = engine::Random::Range(-120.0f, 120.0f), z = engine::Random::Range(-120.0f, 120.0f);
    engine::GameObject* robot = s.Instantiate(kinds[i % 2], {x, terrain->SampleHeight(x, z), z});
    robot->GetComponent<kit::Enemy>()->huntPlayer = i < kHunting;
  }
}

void BM_KitFrame254Robots30Hunting(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine::Reset();
  engine::SceneManager::LoadImmediately("Battlefield", BuildBattlefield);
  engine::Engine::RunFrames(120);  // bodies enrolled, hunters on their way
  std::vector<double> micros;
  for (auto _ : state) {
    const double start = bench_cpu::ThreadMicros();
    engine::Engine::Tick(1.0f / 60.0f);
    micros.push_back(bench_cpu::ThreadMicros() - start);
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["p10_cpu_us"] = at(0.10);
  state.counters["median_cpu_us"] = at(0.50);
  state.counters["p90_cpu_us"] = at(0.90);
  state.counters["p99_cpu_us"] = at(0.99);
  state.counters["max_cpu_us"] = micros.back();
  engine::Engine::Reset();
  engine::Debug::SetEcho(true);
}
BENCHMARK(BM_KitFrame254Robots30Hunting)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_KitNavMeshBuildGameplayMap(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Scene scene("GamePlay");
  scenes::BuildGamePlay(scene);
  // The box the gameplay scene builds its mesh in: both play areas, their border and the hills.
  const glm::vec3 min{-117.0f, -6.0f, -47.0f}, max{117.0f, 12.0f, 47.0f};
  const nav::Geometry geometry = kit::SceneryIn(scene, min, max);
  for (auto _ : state) benchmark::DoNotOptimize(nav::NavMesh::Build(geometry, min, max));
  state.counters["triangles"] = static_cast<double>(geometry.triangles.size() / 3);
  engine::Debug::SetEcho(true);
}
BENCHMARK(BM_KitNavMeshBuildGameplayMap)->Unit(benchmark::kMillisecond);

}  // namespace
