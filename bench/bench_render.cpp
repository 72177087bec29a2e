// Frames per second at 1280x720 in a hidden window, with draw calls and the like averaged over the
// measured frames, and the main thread's CPU time per frame (where the driver prepares vertices;
// a software rasterizer's own threads are not in it). Needs a display (Xvfb is fine).
// - BM_RenderShowcase: the test showcase (terrain, props, 30 or 254 robots ahead, weapon, effects)
//   per quality level; not the gameplay scene.
// - BM_RenderCombatLevel500: the real gameplay scene at level 500 in combat: 254 robots closing
//   in on the player, the minigun firing, explosions going off around them, and the HUD.
// - BM_RenderRobotsInView: the showcase's map at High with 254 or 1000 robots as the game builds
//   them (one whole-robot mesh each, troopers and brutes) standing in rows across the view, turning.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/render_showcase.h"
#include "CpuTime.h"
#include "level500.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/window/Window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Display {
  std::unique_ptr<window::Window> window;
  std::unique_ptr<render::Renderer> renderer;
};

Display* OpenDisplay() {
  static Display* display = [] {
    auto* d = new Display;
    if (!std::getenv("DISPLAY")) return d;
    window::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.hidden = true;
    d->window = window::Window::Open(settings);
    if (d->window) d->renderer = render::Renderer::Create();
    return d;
  }();
  return display;
}

void BM_RenderShowcase(benchmark::State& state) {
  Display* display = OpenDisplay();
  if (!display->renderer) {
    state.SkipWithError("no display for a window");
    return;
  }
  engine::Debug::SetEcho(false);
  render::Quality::SetLevel(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(render::Quality::Name(static_cast<int>(state.range(0)))));
  engine::Engine::Reset();
  auto& scene = engine::SceneManager::LoadImmediately(
      "Showcase", [&](engine::Scene& s) { render_showcase::Build(s, 1, static_cast<int>(state.range(1))); });
  engine::Engine::RunFrames(30);
  // The first frames compile shader variants and upload meshes; they are not the steady cost.
  for (int i = 0; i < 5; ++i) display->renderer->Render(scene, nullptr, kWidth, kHeight);
  long drawCalls = 0, particles = 0;
  const double cpuStart = bench_cpu::ThreadMicros();
  for (auto _ : state) {
    engine::Engine::Tick(1.0f / 60.0f);
    display->renderer->Render(scene, nullptr, kWidth, kHeight);
    display->window->Swap();
    drawCalls += display->renderer->stats().drawCalls;
    particles += display->renderer->stats().particles;
  }
  const double cpuMicros = bench_cpu::ThreadMicros() - cpuStart;
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = static_cast<double>(drawCalls) / frames;
  state.counters["particles"] = static_cast<double>(particles) / frames;
  state.counters["main_cpu_ms"] = cpuMicros / 1000.0 / frames;
  engine::Engine::Reset();
  engine::Debug::SetEcho(true);
}
BENCHMARK(BM_RenderShowcase)
    ->ArgsProduct({benchmark::CreateDenseRange(0, render::Quality::kLevelCount - 1, 1), {30, 254}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Rows of robots from 10 m ahead of the showcase's player outward, each row filling most of the
// view's width at its distance, every fifth robot a brute. Returns their roots.
std::vector<engine::Transform*> AddRobotsInView(engine::Scene& scene, int robots) {
  constexpr float kFirstRow = 10.0f, kRowStep = 4.0f, kSpacing = 2.5f, kWidthPerMetre = 1.6f;
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  const engine::Transform& eye = scene.Find("PlayerCamera")->transform();
  const glm::vec3 ahead = glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z));
  const render::MeshRef mesh = render::meshes::RobotWhole();
  const render::MaterialRef look = render::MakeMaterial(
      "Robot", render::ShaderKind::Lit, render::textures::Metal(), {0.85f, 0.87f, 0.9f, 1.0f});
  std::vector<engine::Transform*> roots;
  for (float distance = kFirstRow; static_cast<int>(roots.size()) < robots; distance += kRowStep) {
    const int inRow = std::max(1, static_cast<int>(distance * kWidthPerMetre / kSpacing));
    for (int i = 0; i < inRow && static_cast<int>(roots.size()) < robots; ++i) {
      const float across = (static_cast<float>(i) - static_cast<float>(inRow - 1) * 0.5f) * kSpacing;
      const glm::vec3 p = eye.position() + ahead * distance + eye.right() * across;
      engine::GameObject* robot = scene.CreateObject("Robot");
      robot->transform().SetPosition(map.OnGround(p.x, p.z));
      robot->transform().SetEulerAngles({0, 180.0f + static_cast<float>(roots.size() % 7) * 11.0f, 0});
      robot->transform().SetLocalScale(glm::vec3(roots.size() % 5 == 4 ? 1.25f : 1.0f));
      robot->AddComponent<render::MeshRenderer>(mesh, look);
      roots.push_back(&robot->transform());
    }
  }
  return roots;
}

void BM_RenderRobotsInView(benchmark::State& state) {
  Display* display = OpenDisplay();
  if (!display->renderer) {
    state.SkipWithError("no display for a window");
    return;
  }
  engine::Debug::SetEcho(false);
  render::Quality::SetLevel(render::Quality::kDefaultLevel);
  engine::Engine::Reset();
  std::vector<engine::Transform*> robots;
  auto& scene = engine::SceneManager::LoadImmediately("RobotsInView", [&](engine::Scene& s) {
    render_showcase::Build(s, 1, 0);
    robots = AddRobotsInView(s, static_cast<int>(state.range(0)));
  });
  engine::Engine::RunFrames(30);
  // Each robot turns a little every frame, as walking robots do: none is a still shadow caster.
  auto turn = [&] {
    for (engine::Transform* robot : robots) robot->Rotate({0, 1.5f, 0});
  };
  for (int i = 0; i < 5; ++i) {
    turn();
    display->renderer->Render(scene, nullptr, kWidth, kHeight);
  }
  long drawCalls = 0, triangles = 0, drawn = 0;
  const double cpuStart = bench_cpu::ThreadMicros();
  for (auto _ : state) {
    turn();
    display->renderer->Render(scene, nullptr, kWidth, kHeight);
    display->window->Swap();
    drawCalls += display->renderer->stats().drawCalls;
    triangles += display->renderer->stats().triangles;
    drawn += display->renderer->stats().meshesDrawn;
  }
  const double cpuMicros = bench_cpu::ThreadMicros() - cpuStart;
  if (const char* shot = std::getenv("STEELFIELD_BENCH_SHOT")) {
    display->renderer->Render(scene, nullptr, kWidth, kHeight);
    render::WritePng(shot, kWidth, kHeight, display->renderer->ReadPixels(kWidth, kHeight));
  }
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = static_cast<double>(drawCalls) / frames;
  state.counters["triangles"] = static_cast<double>(triangles) / frames;
  state.counters["meshesDrawn"] = static_cast<double>(drawn) / frames;
  state.counters["main_cpu_ms"] = cpuMicros / 1000.0 / frames;
  engine::Engine::Reset();
  engine::Debug::SetEcho(true);
}
BENCHMARK(BM_RenderRobotsInView)
    ->Arg(254)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Seconds the robots hunt the player before the measured frames: long enough to surround them.
constexpr float kGatherSeconds = 8.0f;
constexpr float kGatherTimeScale = 4.0f;
// Explosions going off around the player, one every this many frames.
constexpr int kBlastEveryFrames = 20;

struct Combat {
  kit::FpsPlayer* player = nullptr;
  std::vector<kit::Enemy*> robots;
  std::vector<render::ParticleSystem*> blasts;
  int frame = 0;
  std::string failure;  // why the fight could not be set up, if it could not

  // One frame of the fight: the player keeps firing, nobody dies (all 254 stay in the fight), and
  // a blast goes off now and then.
  void Step() {
    input::VirtualInput::PressButton("Fire");
    if (player) player->hitPoints = player->maxHitPoints;
    for (kit::Enemy* robot : robots) robot->hitPoints = 1000.0f;
    if (++frame % kBlastEveryFrames == 0 && !blasts.empty())
      blasts[static_cast<size_t>(frame / kBlastEveryFrames) % blasts.size()]->Play();
  }
};

// The fight is set up once (the spawner takes minutes of game time) and shared by the quality
// levels measured.
Combat& StartCombat() {
  static Combat* combat = [] {
    auto* c = new Combat;
    if (const std::string failure = bench_level500::Start(); !failure.empty()) {
      c->failure = failure;
      return c;
    }
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    c->player = scene.FindObjectOfType<kit::FpsPlayer>();
    c->robots = scene.FindObjectsOfType<kit::Enemy>();
    for (kit::Enemy* robot : c->robots) robot->huntPlayer = true;
    if (c->player) {
      const glm::vec3 at = c->player->transform().position();
      const glm::vec3 offsets[] = {{12, 1, 10}, {-10, 1, 14}, {4, 1, 22}, {-16, 1, 4}};
      for (const glm::vec3& offset : offsets) {
        engine::GameObject* blast = scene.CreateObject("BenchBlast");
        blast->transform().SetPosition(at + offset);
        c->blasts.push_back(blast->AddComponent<render::ParticleSystem>(render::ParticlePreset::Explosion));
      }
    }
    // Game time runs fast while the robots close in; the measured frames run at 1.
    engine::Time::timeScale = kGatherTimeScale;
    for (int i = 0; i < static_cast<int>(kGatherSeconds / kGatherTimeScale * 60.0f); ++i) {
      c->Step();
      engine::Engine::Tick(1.0f / 60.0f);
    }
    engine::Time::timeScale = 1.0f;
    return c;
  }();
  return *combat;
}

void BM_RenderCombatLevel500(benchmark::State& state) {
  Display* display = OpenDisplay();
  if (!display->renderer) {
    state.SkipWithError("no display for a window");
    return;
  }
  render::Quality::SetLevel(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(render::Quality::Name(static_cast<int>(state.range(0)))));
  Combat& combat = StartCombat();
  if (!combat.failure.empty()) {
    state.SkipWithError(combat.failure.c_str());
    return;
  }
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  render::DrawList2D hud;
  engine::Engine::SetRenderer([&](engine::Scene& s) {
    ui::Canvas::SetScreenSize(kWidth, kHeight);
    ui::BuildDrawList(s, hud);
    display->renderer->Render(s, &hud, kWidth, kHeight);
  });
  for (int i = 0; i < 3; ++i) engine::Engine::Tick(1.0f / 60.0f);  // uploads, first shadow map
  long drawCalls = 0, triangles = 0, frames = 0;
  const double cpuStart = bench_cpu::ThreadMicros();
  for (auto _ : state) {
    combat.Step();
    engine::Engine::Tick(1.0f / 60.0f);
    display->window->Swap();
    drawCalls += display->renderer->stats().drawCalls;
    triangles += display->renderer->stats().triangles;
    ++frames;
  }
  const double cpuMicros = bench_cpu::ThreadMicros() - cpuStart;
  // STEELFIELD_BENCH_SHOT=file.png keeps a picture of the fight, to see what was measured.
  if (const char* shot = std::getenv("STEELFIELD_BENCH_SHOT")) {
    engine::Engine::Tick(1.0f / 60.0f);
    render::WritePng(shot, kWidth, kHeight, display->renderer->ReadPixels(kWidth, kHeight));
  }
  engine::Engine::SetRenderer(nullptr);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = static_cast<double>(drawCalls) / static_cast<double>(std::max(frames, 1L));
  state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(std::max(frames, 1L));
  state.counters["robots"] = static_cast<double>(scene.FindObjectsOfType<kit::Enemy>().size());
  state.counters["main_cpu_ms"] = cpuMicros / 1000.0 / static_cast<double>(std::max(frames, 1L));
}
BENCHMARK(BM_RenderCombatLevel500)
    ->Arg(render::Quality::kDefaultLevel)
    ->Arg(render::Quality::kLevelCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
