// The level selection panel: 30 level buttons relabelled page by page, the glow of the next
// level, the weapon reward markers, paging, play and back, and the loading panel.
#include <iterator>

#include "front_end/MainMenuManager.h"
#include "front_end/Widgets.h"
#include "level_select/LevelSelection.h"
#include "level_select/ProceduralLevelSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "progress/SaveData.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"
#include "scenes/ThemesAhead.h"

namespace scenes {
namespace w = front_end::widgets;

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr glm::vec2 kCellStep{150.0f, 96.0f};
constexpr glm::vec2 kButtonSize{128.0f, 80.0f};
constexpr glm::vec2 kGridCentre{0.0f, 16.0f};
// Grid positions of the reward levels: 2, 6, 12, 24 on the first page, 44 on the second; winning
// them grants weapons 2 to 6, in this order.
constexpr int kMarkerCells[] = {1, 5, 11, 23, 13};
constexpr int kFirstRewardWeapon = 2;

glm::vec2 CellCentre(int cell) {
  const int column = cell % kColumns;
  const int row = cell / kColumns;
  return kGridCentre +
         glm::vec2((column - (kColumns - 1) / 2.0f) * kCellStep.x, ((kRows - 1) / 2.0f - row) * kCellStep.y);
}

// The loading panel and its bar, shown while the gameplay scene loads.
ui::Image* LoadingPanel(engine::Scene& scene, engine::Transform* parent, engine::GameObject*& panel) {
  ui::Image* dim = w::Panel(scene, parent, "LoadingDialog", w::Fill(), {0.02f, 0.03f, 0.05f, 0.96f});
  panel = &dim->gameObject();
  engine::Transform* root = &dim->transform();
  w::Label(scene, root, "Caption", w::At({0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 60.0f}), "正在进入战场…", 40,
           w::palette::kGold);
  w::Panel(scene, root, "BarTrack", w::At({0.5f, 0.5f}, {0.0f, -20.0f}, {640.0f, 30.0f}),
           {0.16f, 0.20f, 0.26f, 1.0f});
  ui::Image* filler = w::Panel(scene, root, "LoadingFiller",
                               w::At({0.5f, 0.5f}, {0.0f, -20.0f}, {632.0f, 22.0f}), w::palette::kAccent);
  filler->type = ui::Image::Type::Filled;
  filler->fillMethod = ui::Image::FillMethod::Horizontal;
  filler->SetFillAmount(0.0f);
  w::Label(scene, root, "Tip", w::At({0.5f, 0.5f}, {0.0f, -90.0f}, {900.0f, 40.0f}),
           "提示：爆头可获得额外金币", 24, w::palette::kMutedText);
  return filler;
}

}  // namespace

engine::GameObject* BuildLevelGrid(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  engine::GameObject* panel = w::Element(scene, parts.menuCanvas, "LevelSelection", w::Fill());
  engine::Transform* root = &panel->transform();
  auto* grid = panel->AddComponent<ProceduralLevelSelection>();
  auto* services = panel->AddComponent<LevelSelection>();
  panel->AddComponent<audio::AudioSource>()->clip = audio::Clips::Get("button_click");
  panel->AddComponent<ThemesAhead>();

  w::Label(scene, root, "Title", w::At({0.5f, 1.0f}, {0.0f, -50.0f}, {600.0f, 64.0f}), "选择关卡", 44,
           w::palette::kGold);
  ui::Button* back =
      w::TextButton(scene, root, "BackButton", w::At({0.0f, 1.0f}, {110.0f, -50.0f}, {180.0f, 64.0f}),
                    "‹ 返回", 28, w::palette::kButton, [mm] { mm->BackToMainMenu(); });

  // Glows under the buttons, the buttons, then the reward markers on top.
  engine::GameObject* glows = w::Element(scene, root, "Glows", w::Fill());
  engine::GameObject* levels = w::Element(scene, root, "Levels", w::Fill());
  engine::GameObject* markers = w::Element(scene, root, "Markers", w::Fill());
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    const glm::vec2 centre = CellCentre(cell);
    ui::Image* glow = w::Panel(scene, &glows->transform(), "Glow" + std::to_string(cell + 1),
                               w::At({0.5f, 0.5f}, centre, kButtonSize + glm::vec2(30.0f, 30.0f)),
                               w::palette::kText, art::Glow());
    glow->raycastTarget = false;
    glow->gameObject().SetActive(false);
    grid->levelGlow.push_back(&glow->gameObject());
    ui::Button* button = w::TextButton(scene, &levels->transform(), "Level" + std::to_string(cell + 1),
                                       w::At({0.5f, 0.5f}, centre, kButtonSize), std::to_string(cell + 1), 34,
                                       w::palette::kText, [grid] { grid->StartLevel(); });
    button->GetComponent<ui::Image>()->sprite = art::LevelFace();
  }
  // A marker sits in the button's lower right, inside its edge and right of the padlock, which
  // a locked button shows in the middle below the number.
  for (int reward = 0; reward < static_cast<int>(std::size(kMarkerCells)); ++reward) {
    const int cell = kMarkerCells[reward];
    ui::Image* marker =
        w::Panel(scene, &markers->transform(), "GunImage" + std::to_string(cell + 1),
                 w::At({0.5f, 0.5f}, CellCentre(cell) + glm::vec2(37.0f, -27.0f), {46.0f, 17.0f}),
                 w::palette::kGold, art::WeaponIcon(kFirstRewardWeapon + reward));
    marker->raycastTarget = false;
    grid->gunImages.push_back(&marker->gameObject());
  }

  w::TextButton(scene, root, "PreviousButton", w::At({0.0f, 0.5f}, {70.0f, kGridCentre.y}, {100.0f, 150.0f}),
                "‹\n上一页", 24, w::palette::kButton, [grid] { grid->Previous(); });
  w::TextButton(scene, root, "NextButton", w::At({1.0f, 0.5f}, {-70.0f, kGridCentre.y}, {100.0f, 150.0f}),
                "›\n下一页", 24, w::palette::kButton, [grid] { grid->Next(); });
  ui::Button* play =
      w::TextButton(scene, root, "PlayButton", w::At({0.5f, 0.0f}, {0.0f, 96.0f}, {360.0f, 64.0f}),
                    "继续最新关卡", 30, w::palette::kConfirm, [grid] { grid->StartLastUnlockedLevel(); });

  // The focus starts on the highest unlocked level when its page shows, else on play (which
  // starts that level); the shoulder buttons and the wheel turn the pages.
  auto* focus = panel->AddComponent<ui::FocusScope>();
  focus->defaultFocus = [grid, levels, play]() -> ui::Selectable* {
    const int cell = SaveData::Instance ? SaveData::Instance->Level - grid->newIndex : -1;
    if (cell < 0 || cell >= levels->transform().childCount()) return play;
    return levels->transform().GetChild(cell)->gameObject().GetComponent<ui::Button>();
  };
  focus->cancelButton = back;
  focus->page = [grid](int step) { step < 0 ? grid->Previous() : grid->Next(); };

  engine::GameObject* loadingPanel = nullptr;
  ui::Image* filler = LoadingPanel(scene, root, loadingPanel);
  loadingPanel->SetActive(false);

  grid->LevelSprite = art::LevelFace();
  grid->locked = art::LockedFace();
  grid->levelsObject = levels;
  grid->LoadingFiller = filler;
  grid->LoadingDialog = loadingPanel;
  services->LoadingFiller = filler;
  services->LoadingDialog = loadingPanel;
  return panel;
}

}  // namespace scenes
