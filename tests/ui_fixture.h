#pragma once
// A small interface scene for the ui tests: one canvas at the reference size, an event system,
// and helpers to hang elements under it.
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

struct UiScene {
  engine::Scene* scene = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::EventSystem* events = nullptr;

  /// Builds the scene at 1280x720; `build` adds elements under the canvas.
  explicit UiScene(const std::function<void(UiScene&)>& build = {}) {
    engine::Engine::Reset();
    ui::Canvas::SetScreenSize(1280, 720);
    ui::Canvas::SetScreenDpi(96.0f);
    scene = &engine::SceneManager::LoadImmediately("UiTest", [&](engine::Scene& s) {
      scene = &s;
      engine::GameObject* root = s.CreateObject("Canvas");
      canvas = root->AddComponent<ui::Canvas>();
      events = s.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
      if (build) build(*this);
    });
  }
  ~UiScene() { engine::Engine::Reset(); }

  /// A child of `parent` (the canvas when null) with a RectTransform of `size` centred at
  /// `center` in canvas units measured from the lower-left corner of the parent.
  engine::GameObject* Element(const char* name, glm::vec2 center, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* o =
        scene->CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return o;
  }
};

/// Canvas units (+Y up) at the reference size to screen pixels (+Y down).
inline glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 720.0f - canvasPoint.y}; }

inline void Tap(glm::vec2 canvasPoint, int pointer = ui::kMousePointerId) {
  ui::EventSystem::PointerDown(pointer, Screen(canvasPoint));
  ui::EventSystem::PointerUp(pointer, Screen(canvasPoint));
}

}  // namespace uitest
