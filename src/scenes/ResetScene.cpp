/*
 * Builds a bare screen: the shortcuts, then a canvas with a backdrop and a centred caption, and
 * TestingReset on that canvas. The caption is fixed text, set here before TestingReset is added.
 */
#include "scenes/ResetScene.h"

#include "front_end/TestingReset.h"
#include "front_end/Widgets.h"
#include "platform/engine/Scene.h"
#include "scenes/Shortcuts.h"

namespace scenes {
namespace w = front_end::widgets;

void BuildReset(engine::Scene& scene) {
  AddShortcuts(scene);
  engine::GameObject* canvas = w::CanvasRoot(scene, "ResetCanvas", 0);
  w::Panel(scene, &canvas->transform(), "Backdrop", w::Fill(), w::palette::kBackdrop);
  w::Label(scene, &canvas->transform(), "Caption", w::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 60.0f}),
           "所有进度已清除", 40, w::palette::kText);
  canvas->AddComponent<TestingReset>();
}

}  // namespace scenes
