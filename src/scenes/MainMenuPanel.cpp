// The main panel: title, profile badge, coins, the big menu buttons, the side buttons and the
// sound, music and quality switches.
#include "front_end/CoinsController.h"
#include "front_end/MainMenuController.h"
#include "front_end/MainMenuManager.h"
#include "front_end/UserProfileController.h"
#include "front_end/Widgets.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"
#include "scenes/MainMenuParts.h"
#include "scenes/PresentationMenu.h"
#include "scenes/SettingsDialog.h"  // kQualityLevels

namespace scenes {
namespace w = front_end::widgets;

namespace {

// A row of the switch column: a caption and a switch picture that is the button.
ui::Image* SwitchRow(engine::Scene& scene, engine::Transform* column, const char* name, const char* caption,
                     float y, std::function<void()> onClick) {
  // The caption and the switch share the same y, measured down from the column's top edge, so one
  // number moves the whole row. The name is used for the button and, with a suffix, for the
  // caption object.
  w::Label(scene, column, std::string(name) + "Caption", w::At({0.0f, 1.0f}, {80.0f, y}, {110.0f, 48.0f}),
           caption, 26, w::palette::kText, ui::TextAnchor::MiddleLeft);
  ui::Button* toggle = w::TextButton(scene, column, name, w::At({0.0f, 1.0f}, {200.0f, y}, {96.0f, 48.0f}),
                                     "", 20, w::palette::kText, std::move(onClick));
  // This is the button's own image, not a child, so replacing its sprite changes the whole switch.
  // It starts as on, which agrees with the SoundOn and MusicOn values BuildMainMenu gives the
  // manager, and the caller keeps the pointer to change the picture later.
  auto* icon = toggle->GetComponent<ui::Image>();
  icon->sprite = art::SwitchOn();
  return icon;
}

}  // namespace

// Used by both the main panel and the store. The "0" is only a starting text: each caller adds the
// returned label to the coinsText of its own CoinsController, and a badge left out of such a list
// would have nothing to update it.
ui::Text* CoinBadge(engine::Scene& scene, engine::Transform* parent, const w::Frame& frame) {
  ui::Image* badge = w::Panel(scene, parent, "Coins", frame, {0.0f, 0.0f, 0.0f, 0.45f});
  w::Panel(scene, &badge->transform(), "CoinIcon", w::At({0.0f, 0.5f}, {32.0f, 0.0f}, {44.0f, 44.0f}),
           w::palette::kText, art::Coin())
      ->raycastTarget = false;
  ui::Text* amount = w::Label(scene, &badge->transform(), "Amount", w::Span({0.25f, 0.0f}, {0.96f, 1.0f}),
                              "0", 30, w::palette::kGold, ui::TextAnchor::MiddleCenter);
  // A balance of ten digits and more shrinks to stay on the badge.
  amount->bestFit = true;
  // The upper limit is the label's own size of 30, so short amounts look as they would without
  // fitting, and long ones can shrink down to 16.
  amount->bestFitMinSize = 16;
  amount->bestFitMaxSize = amount->fontSize;
  return amount;
}

// Needs the manager, controller, profile and menuCanvas in parts. Besides returning the panel it
// fills the manager's coins, Sound, Music and quality fields, and adds the badge's picture and
// name to the profile controller.
engine::GameObject* BuildMainPanel(engine::Scene& scene, MainMenuParts& parts) {
  MainMenuManager* mm = parts.manager;
  MainMenuController* controller = parts.controller;
  engine::GameObject* panel = w::Element(scene, parts.menuCanvas, "MainMenu", w::Fill());
  engine::Transform* root = &panel->transform();
  // First, so the posters lie behind everything else on the panel.
  AddMenuSlideShow(scene, *panel);

  w::Label(scene, root, "Title", w::At({0.5f, 1.0f}, {0.0f, -92.0f}, {900.0f, 96.0f}), "钢铁战场", 72,
           w::palette::kGold);
  w::Label(scene, root, "Subtitle", w::At({0.5f, 1.0f}, {0.0f, -156.0f}, {900.0f, 40.0f}),
           "机器人大军来袭，守住五百道防线", 26, w::palette::kMutedText);

  // Profile badge, top left: tapping it opens the profile.
  ui::Button* badge =
      w::TextButton(scene, root, "ProfileButton", w::At({0.0f, 1.0f}, {170.0f, -60.0f}, {300.0f, 88.0f}), "",
                    20, {0.0f, 0.0f, 0.0f, 0.45f}, [mm] { mm->OpenProfile(); });
  // The first avatar and an empty name stand in until the profile controller, which is given both
  // widgets below, sets them. The picture takes no taps, so a press on it still reaches the badge
  // button.
  ui::Image* avatar =
      w::Panel(scene, &badge->transform(), "Avatar", w::At({0.0f, 0.5f}, {48.0f, 0.0f}, {72.0f, 72.0f}),
               w::palette::kText, art::Avatar(0));
  avatar->raycastTarget = false;
  ui::Text* name = w::Label(scene, &badge->transform(), "UserName", w::Span({0.3f, 0.45f}, {1.0f, 1.0f}), "",
                            24, w::palette::kText, ui::TextAnchor::MiddleLeft);
  w::Label(scene, &badge->transform(), "Hint", w::Span({0.3f, 0.0f}, {1.0f, 0.5f}), "个人资料", 18,
           w::palette::kMutedText, ui::TextAnchor::MiddleLeft);
  // These lists let one controller refresh several widgets. The profile dialog later adds its
  // large picture to userAvatar but adds nothing to UserName, so the two lists differ in length
  // and must not be walked with one shared index.
  parts.profile->userAvatar.push_back(avatar);
  parts.profile->UserName.push_back(name);

  // Coins, top right.
  auto* coins = panel->AddComponent<CoinsController>();
  // The badge is anchored to the top right corner, so its x offset is negative, and it keeps its
  // distance from that corner when the canvas width changes.
  coins->coinsText.push_back(CoinBadge(scene, root, w::At({1.0f, 1.0f}, {-140.0f, -60.0f}, {220.0f, 64.0f})));
  mm->coins = coins;

  // The big buttons, centre.
  ui::Button* play =
      w::TextButton(scene, root, "PlayButton", w::At({0.5f, 0.5f}, {0.0f, 40.0f}, {380.0f, 84.0f}),
                    "开始游戏", 38, w::palette::kConfirm, [mm, controller] {
                      // Two objects handle this press, the controller first and then the manager.
                      // Keep both calls and their order when changing the handler.
                      controller->PlayButton();
                      mm->PlayButtonClick();
                    });
  // Only the play button gets the pulse, which sets it apart from the three buttons below it.
  AddPulse(play->gameObject());
  w::TextButton(scene, root, "StoreButton", w::At({0.5f, 0.5f}, {0.0f, -58.0f}, {380.0f, 70.0f}), "武器商店",
                32, w::palette::kButton, [mm] { mm->StoreButtonPressed(); });
  w::TextButton(scene, root, "SettingsButton", w::At({0.5f, 0.5f}, {0.0f, -142.0f}, {380.0f, 70.0f}), "设置",
                32, w::palette::kButton, [mm] { mm->SettingsButtonPressed(); });
  ui::Button* exit =
      w::TextButton(scene, root, "ExitButton", w::At({0.5f, 0.5f}, {0.0f, -226.0f}, {380.0f, 70.0f}),
                    "退出游戏", 32, w::palette::kDanger, [mm] { mm->ExitButtonPressed(); });
  // Escape on the main panel asks whether to quit.
  auto* focus = panel->AddComponent<ui::FocusScope>();
  // Focus starts on play, while cancel is tied to the exit button, so Escape does the same as
  // pressing that button and leads to the confirmation instead of quitting at once.
  focus->PreferFocus({play});
  focus->cancelButton = exit;

  // Side buttons, left.
  w::TextButton(scene, root, "FreeCoinsButton", w::At({0.0f, 0.5f}, {160.0f, 40.0f}, {250.0f, 66.0f}),
                "免费金币 +300", 26, {0.62f, 0.45f, 0.08f, 1.0f}, [mm] { mm->FreeCoinsButtonPressed(); });
  w::TextButton(scene, root, "MoreGamesButton", w::At({0.0f, 0.5f}, {160.0f, -44.0f}, {250.0f, 66.0f}),
                "更多游戏", 26, w::palette::kButton, [controller] { controller->MoreGamesButton(); });
  w::TextButton(scene, root, "RateUsButton", w::At({0.0f, 0.5f}, {160.0f, -128.0f}, {250.0f, 66.0f}),
                "给我们评分", 26, w::palette::kButton, [controller] { controller->RateUsButton(); });

  // Switches and quality, right.
  ui::Image* column =
      w::Panel(scene, root, "Switches", w::At({1.0f, 0.5f}, {-170.0f, -40.0f}, {290.0f, 260.0f}),
               {0.0f, 0.0f, 0.0f, 0.40f});
  // The switches and the quality buttons are children of this dark column, so their positions are
  // relative to it and moving the column moves them together.
  engine::Transform* c = &column->transform();
  mm->Sound = SwitchRow(scene, c, "SoundButton", "音效", -44.0f, [mm] { mm->SoundButtonPressed(); });
  mm->Music = SwitchRow(scene, c, "MusicButton", "音乐", -108.0f, [mm] { mm->MusicButtonPressed(); });
  w::Label(scene, c, "QualityCaption", w::At({0.0f, 1.0f}, {80.0f, -160.0f}, {110.0f, 48.0f}), "画质", 26,
           w::palette::kText, ui::TextAnchor::MiddleLeft);
  // Captions are matched to kQualityLevels by position. Reordering one without the other would
  // make a button set a quality its caption does not name.
  const char* qualities[] = {"低", "中", "高"};
  // The unchosen colour equals the one the buttons are created with, so a button looks the same
  // before and after the group has coloured it.
  mm->quality.color = w::palette::kButton;
  mm->quality.chosenColor = w::palette::kGold;
  for (int q = 0; q < 3; ++q) {
    // Centres fall at x = 52, 145 and 238. With a width of 80 the buttons cover 12 to 92, 105 to
    // 185 and 198 to 278 of the 290 wide column, leaving 12 at each side. A fourth button would
    // not fit with this step.
    ui::Button* b =
        w::TextButton(scene, c, std::string("QualityButton") + std::to_string(q),
                      w::At({0.0f, 0.0f}, {52.0f + 93.0f * q, 36.0f}, {80.0f, 48.0f}), qualities[q], 24,
                      w::palette::kButton, [mm, q] { mm->QualityButtonPressed(kQualityLevels[q]); });
    // The group stores the quality level from the table, not the button's position q, so it must
    // be asked to choose by the same values that are passed to QualityButtonPressed.
    mm->quality.Add(b->GetComponent<ui::Image>(), kQualityLevels[q]);
  }
  return panel;
}

}  // namespace scenes
