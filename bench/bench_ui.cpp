// Cost of the interface per frame on a heads-up display like the level's: about 40 elements and
// 200 glyphs, two sticks and the action buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Text.h"

namespace {

// Builds a fixed heads-up display and times two paths over it: turning the scene into a 2D draw
// list, and handing a moving pointer to the event system. The scene builder hangs its widgets
// under one canvas through a shared helper, which puts both anchors on one point. Each benchmark
// resets the engine, loads the display once before the timed loop and resets again afterwards.
// Neither ticks the engine inside the loop, so no engine frame enters the figures.
engine::GameObject* Element(engine::Scene& s, engine::GameObject* parent, const char* name, glm::vec2 at,
                            glm::vec2 size) {
  engine::GameObject* o = s.CreateObject(name, &parent->transform());
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return o;
}

// The scene builder receives only the scene, so its totals reach the counters through these.
int gElements = 0, gGlyphs = 0;

void BuildHud(engine::Scene& s) {
  engine::GameObject* canvas = s.CreateObject("HUD");
  canvas->AddComponent<ui::Canvas>();
  s.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
  // The library may run a benchmark function several times, and both benchmarks build this scene;
  // without the reset the totals would add up across builds.
  gElements = gGlyphs = 0;
  auto text = [&](glm::vec2 at, const std::string& label) {
    auto* t = Element(s, canvas, "Label", at, {360, 40})->AddComponent<ui::Text>();
    t->fontSize = 24;
    t->SetText(label);
    // Counts characters rather than bytes, spaces included, so "关卡: 12" adds 6. The text must be
    // set first.
    gGlyphs += static_cast<int>(t->codePoints().size());
    ++gElements;
  };
  const char* labels[] = {"关卡: 12",
                          "击杀     7",
                          "时间     2:5",
                          "爆头    3",
                          "百步穿杨0001",
                          "弹药 30 / 120",
                          "Health 100 / 100",
                          "Robots left: 12",
                          "Kills 7  Heads 3",
                          "Wave 3 of 5 ahead",
                          "Objective: clear the jungle",
                          "Reload R  Zoom Z  Jump Space"};
  // Four rows of three: i = 5 lands at x = 200 + 2 * 380 = 960, y = 700 - 50 = 650.
  for (int i = 0; i < 12; ++i) text({200 + (i % 3) * 380, 700 - (i / 3) * 50}, labels[i]);
  for (int i = 0; i < 16; ++i) {
    auto* image = Element(s, canvas, "Icon", {40 + i * 75, 40}, {60, 60})->AddComponent<ui::Image>();
    image->color = {1, 1, 1, 0.8f};
    ++gElements;
  }
  auto* health = Element(s, canvas, "Health", {640, 90}, {400, 20})->AddComponent<ui::Image>();
  health->type = ui::Image::Type::Filled;
  health->SetFillAmount(0.7f);
  auto* reload = Element(s, canvas, "Reload", {640, 360}, {80, 80})->AddComponent<ui::Image>();
  reload->type = ui::Image::Type::Filled;
  reload->fillMethod = ui::Image::FillMethod::Radial360;
  reload->fillOrigin = ui::Image::FillOrigin::Top;
  reload->SetFillAmount(0.6f);
  // The helper does not count, so each group adds its own: 12 labels, 16 icons, 2 filled images, 2
  // sticks and 8 buttons make 40.
  gElements += 2;
  Element(s, canvas, "Move", {200, 200}, {220, 220})->AddComponent<ui::OnScreenJoystick>();
  Element(s, canvas, "Look", {1080, 200}, {220, 220})->AddComponent<ui::OnScreenJoystick>();
  gElements += 2;
  const char* buttons[] = {"开火", "跳跃", "蹲下", "换弹", "瞄准", "冲刺", "使用", "武器"};
  for (int i = 0; i < 8; ++i) {
    auto* b = Element(s, canvas, "Button", {900 + (i % 4) * 95, 380 + (i / 4) * 95}, {85, 85})
                  ->AddComponent<ui::OnScreenButton>();
    b->label = buttons[i];
    // Holds only while every button label has exactly two characters.
    gGlyphs += 2;
    ++gElements;
  }
}

void BM_BuildHudDrawList(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine::Reset();
  engine::Scene& scene = engine::SceneManager::LoadImmediately("Hud", BuildHud);
  render::DrawList2D list;
  ui::BuildDrawList(scene, list);  // rasterises the glyphs once
  for (auto _ : state) {
    ui::BuildDrawList(scene, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["elements"] = gElements;
  state.counters["glyphs"] = gGlyphs;
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  state.counters["commands"] = static_cast<double>(list.commands.size());
  engine::Engine::Reset();
}
BENCHMARK(BM_BuildHudDrawList)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveOverHud(benchmark::State& state) {
  engine::Engine::Reset();
  engine::SceneManager::LoadImmediately("Hud", BuildHud);
  float x = 0.0f;
  for (auto _ : state) {
    ui::EventSystem::PointerMove(ui::kMousePointerId, {x, 360.0f});
    // Sweeps 0, 7, 14 up to 1281, the first value past 1280, then restarts at 0, so consecutive
    // calls never send the same position.
    x = x > 1280.0f ? 0.0f : x + 7.0f;
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_PointerMoveOverHud)->Unit(benchmark::kMicrosecond);

}  // namespace
