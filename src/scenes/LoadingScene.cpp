/*
 * Lays out a static screen of backdrop, title, caption and an empty bar, then hands the bar to
 * LoadingMainMenu, which is the only part here given something to drive.
 */
#include "scenes/LoadingScene.h"

#include "front_end/LoadingMainMenu.h"
#include "front_end/Widgets.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/Scene.h"
#include "scenes/MainMenuArt.h"
#include "scenes/Shortcuts.h"

namespace scenes {
namespace w = front_end::widgets;

void BuildLoading(engine::Scene& scene) {
  AddShortcuts(scene);
  engine::GameObject* canvas = w::CanvasRoot(scene, "LoadingCanvas", 0);
  engine::Transform* root = &canvas->transform();
  w::Panel(scene, root, "Backdrop", w::Fill(), w::palette::kText, art::Backdrop());
  w::Label(scene, root, "Title", w::At({0.5f, 0.5f}, {0.0f, 70.0f}, {1000.0f, 90.0f}), "钢铁战场", 64,
           w::palette::kGold);
  w::Label(scene, root, "Caption", w::At({0.5f, 0.5f}, {0.0f, -10.0f}, {800.0f, 44.0f}), "正在加载…", 30,
           w::palette::kMutedText);
  w::Panel(scene, root, "BarTrack", w::At({0.5f, 0.5f}, {0.0f, -70.0f}, {640.0f, 30.0f}),
           {0.16f, 0.20f, 0.26f, 1.0f});
  // Shares its centre with the track and is 8 units smaller each way, which leaves a 4 unit border
  // all round.
  ui::Image* bar = w::Panel(scene, root, "LoadingFiller",
                            w::At({0.5f, 0.5f}, {0.0f, -70.0f}, {632.0f, 22.0f}), w::palette::kAccent);
  // The fill amount sets how much of the bar shows, so it starts empty.
  bar->type = ui::Image::Type::Filled;
  bar->SetFillAmount(0.0f);
  canvas->AddComponent<LoadingMainMenu>()->LoadingFiller = bar;
  ads::AddAdOverlay(scene);
}

}  // namespace scenes
