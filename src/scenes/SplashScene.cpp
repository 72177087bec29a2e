/*
 * Lays out a static title screen on one canvas and leaves the move to the next scene to a
 * StartNextScene component on that canvas.
 */
#include "scenes/SplashScene.h"

#include "front_end/StartNextScene.h"
#include "front_end/Widgets.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/Scene.h"
#include "scenes/MainMenuArt.h"
#include "scenes/Shortcuts.h"

namespace scenes {
namespace w = front_end::widgets;

void BuildSplash(engine::Scene& scene) {
  // The shortcut object belongs to the scene it is created in, so this builder adds its own.
  AddShortcuts(scene);
  engine::GameObject* canvas = w::CanvasRoot(scene, "SplashCanvas", 0);
  engine::Transform* root = &canvas->transform();
  w::Panel(scene, root, "Backdrop", w::Fill(), w::palette::kText, art::Backdrop());
  // The emblem gives up its raycast target; the backdrop keeps what the widget sets.
  w::Panel(scene, root, "Emblem", w::At({0.5f, 0.5f}, {0.0f, 120.0f}, {160.0f, 160.0f}), w::palette::kText,
           art::Avatar(0))
      ->raycastTarget = false;
  w::Label(scene, root, "Title", w::At({0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 110.0f}), "钢铁战场", 88,
           w::palette::kGold);
  w::Label(scene, root, "Tagline", w::At({0.5f, 0.5f}, {0.0f, -100.0f}, {1000.0f, 44.0f}),
           "五百道防线，一个人坚守", 30, w::palette::kMutedText);
  auto* splash = canvas->AddComponent<StartNextScene>();
  splash->mNextScene = 2;
  ads::AddAdOverlay(scene);
}

}  // namespace scenes
