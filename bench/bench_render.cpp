// Frames per second of a gameplay view (terrain, props, 30 robots in view, weapon, effects) at
// 1280x720 in a hidden window, per quality level. Needs a display (Xvfb is fine).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/render_showcase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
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

void BM_RenderGameplay(benchmark::State& state) {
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
      "Showcase", [](engine::Scene& s) { render_showcase::Build(s, 1, 30); });
  engine::Engine::RunFrames(30);
  // The first frames compile shader variants and upload meshes; they are not the steady cost.
  for (int i = 0; i < 5; ++i) display->renderer->Render(scene, nullptr, kWidth, kHeight);
  for (auto _ : state) {
    engine::Engine::Tick(1.0f / 60.0f);
    display->renderer->Render(scene, nullptr, kWidth, kHeight);
    display->window->Swap();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = display->renderer->stats().drawCalls;
  state.counters["particles"] = display->renderer->stats().particles;
  engine::Engine::Reset();
  engine::Debug::SetEcho(true);
}
BENCHMARK(BM_RenderGameplay)
    ->DenseRange(0, render::Quality::kLevelCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
