// The heads-up display: counters, ammunition, health, weapon images and level label across the
// top; the minimap in the top-left corner; for touch the move stick on the left, the look area,
// fire and action buttons on the right and the pick-up and health buttons the kit shows; for the
// desktop the crosshair, key prompts and the click hint; the kill and health messages and the
// fade overlays. The fight's feedback (GamePlayFightHud.cpp) shows on both.
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <string>

#include "level/GameManager.h"
#include "level_ui/InputControl.h"
#include "level_ui/InputSchemeHud.h"
#include "level_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/fx/Minimap.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/HealthDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapView.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/PadButtonIcon.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayParts.h"
#include "world/Deactivate.h"

namespace scenes::gameplay {
namespace {

// What the weapon images show for each weapon index, 0 to 7.
constexpr const char* kWeaponNames[] = {"军刀",     "手枪",     "冲锋枪", "霰弹枪",
                                        "突击步枪", "战斗步枪", "火箭筒", "卡宾枪"};

constexpr glm::vec4 kPanel{0.05f, 0.08f, 0.1f, 0.55f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

ui::OnScreenButton* RoundButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                const char* virtualButton, const char* label, const Place& at) {
  auto* button = Element(scene, parent, name, at)->AddComponent<ui::OnScreenButton>();
  button->buttonName = virtualButton;
  button->label = label;
  return button;
}

// The sprint faces: a disc of one colour with a dark rim, so it reads on snow, and one chevron
// (walking) or two (running) pointing ahead.
ui::Sprite SprintIcon(const char* name, glm::u8vec3 rgb, int chevrons) {
  auto texture = std::make_shared<render::Texture>();
  texture->name = name;
  constexpr int kSide = 64;
  constexpr float kRadius = kSide / 2.0f;
  texture->Resize(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float dx = x + 0.5f - kRadius, dy = y + 0.5f - kRadius;
      const float r = std::sqrt(dx * dx + dy * dy);
      // A chevron: points whose distance from the line |dy| = 0.9 * (dx - tip) is small.
      bool mark = false;
      for (int c = 0; c < chevrons; ++c) {
        const float tip = (chevrons == 1 ? 8.0f : 2.0f + 14.0f * c);
        const float along = tip - dx;  // 0 at the tip, growing backwards
        if (along >= 0.0f && along <= 14.0f && std::abs(std::abs(dy) - along) < 3.5f) mark = true;
      }
      std::uint8_t* px = texture->Pixel(x, y);
      const bool rim = r > kRadius - 4.0f;
      const glm::u8vec3 c = mark ? glm::u8vec3(255) : rim ? glm::u8vec3(20, 24, 30) : rgb;
      px[0] = c.r, px[1] = c.g, px[2] = c.b;
      px[3] = r <= kRadius ? 255 : 0;
    }
  return ui::Sprite{texture};
}

// The centre mark for mouse aiming: four white ticks, each on a dark bar so it reads on snow.
void BuildCrosshair(engine::Scene& scene, engine::GameObject& hud, InputSchemeHud& scheme) {
  engine::GameObject* cross = Element(scene, hud, "Crosshair", {{0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}});
  const glm::vec2 ticks[] = {{-11.0f, 0.0f}, {11.0f, 0.0f}, {0.0f, -11.0f}, {0.0f, 11.0f}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 size = i < 2 ? glm::vec2(12.0f, 3.0f) : glm::vec2(3.0f, 12.0f);
    Picture(scene, *cross, "Shade" + std::to_string(i), {{0.5f, 0.5f}, ticks[i], size + 3.0f},
            {0.0f, 0.0f, 0.0f, 0.6f})
        ->raycastTarget = false;
    Picture(scene, *cross, "Tick" + std::to_string(i), {{0.5f, 0.5f}, ticks[i], size}, kWhite)
        ->raycastTarget = false;
  }
  scheme.crosshair = cross;
}

// The sprint button flips between running and walking: the level controller turns the icon and
// the kit's sprint is held for as long as the icon offers walking. When the player's sprint
// switches with each press anyway, each tap of the button is one such press.
void ToggleSprint(GameManager& gm) {
  gm.SprintButtonPressed();
  const auto* controls = gm.player ? gm.player->GetComponent<InputControl>() : nullptr;
  if (controls && controls->sprintMode == kit::PressMode::Toggle) {
    input::VirtualInput::PressButton("Sprint", input::Source::Touch);
    input::VirtualInput::ReleaseButton("Sprint", input::Source::Touch);
    return;
  }
  const bool running = gm.RunOrWalk && gm.RunOrWalk->sprite.texture == gm.Walk.texture;
  if (running)
    input::VirtualInput::PressButton("Sprint", input::Source::Touch);
  else
    input::VirtualInput::ReleaseButton("Sprint", input::Source::Touch);
}

void BuildTopBar(engine::Scene& scene, engine::GameObject& hud, GameManager& gm, UIManager& ui,
                 InputSchemeHud& scheme) {
  // The pause and weapon switch buttons are for touch; the desktop has Escape and the weapon keys.
  engine::GameObject& touchButtons = *scene.CreateObject("TouchButtons", &hud.transform());
  touchButtons.AddComponent<ui::RectTransform>()->Stretch();
  scheme.touchButtons = &touchButtons;
  touchButtons.SetActive(false);  // until the first touch
  ui::Button* pause =
      TextButton(scene, touchButtons, "PauseButton", {{0.0f, 1.0f}, {60.0f, -45.0f}, {80.0f, 60.0f}}, "II",
                 [&ui] { ui.Pause(); });
  pause->gameObject().SetActive(false);  // shown once the level data is applied
  gm.pauseButton = &pause->gameObject();

  gm.levelNum = Label(scene, hud, "LevelLabel", {{0.5f, 1.0f}, {0.0f, -28.0f}, {160.0f, 40.0f}}, "", 28);
  Picture(scene, hud, "KillsPanel", {{0.5f, 1.0f}, {-110.0f, -75.0f}, {200.0f, 40.0f}}, kPanel);
  gm.EnemiesKilledText =
      Label(scene, hud, "KillsText", {{0.5f, 1.0f}, {-110.0f, -75.0f}, {200.0f, 40.0f}}, "", 24);
  Picture(scene, hud, "HeadshotsPanel", {{0.5f, 1.0f}, {110.0f, -75.0f}, {200.0f, 40.0f}}, kPanel);
  Label(scene, hud, "HeadshotsIcon", {{0.5f, 1.0f}, {60.0f, -75.0f}, {60.0f, 40.0f}}, "爆头", 20);
  gm.NoOfHeadShotsText =
      Label(scene, hud, "HeadshotsText", {{0.5f, 1.0f}, {130.0f, -75.0f}, {100.0f, 40.0f}}, "0", 24);

  // Health: the kit shows the player's hit points on its display; the bar follows it.
  engine::GameObject* health =
      Element(scene, hud, "Health", {{0.0f, 1.0f}, {225.0f, -40.0f}, {230.0f, 26.0f}});
  health->AddComponent<ui::Image>()->color = kPanel;
  auto* display = health->AddComponent<kit::HealthDisplay>();
  if (gm.player) gm.player->healthDisplay = display;
  gm.healthUiObj = health;
  engine::GameObject* fill = Element(scene, *health, "Fill", {});
  fill->GetComponent<ui::RectTransform>()->Stretch();  // the bar fills the frame's height
  fill->AddComponent<ui::Image>()->color = {0.85f, 0.15f, 0.12f, 1.0f};
  auto* bar = health->AddComponent<ui::Slider>();
  bar->fillRect = fill->GetComponent<ui::RectTransform>();
  bar->SetInteractable(false);
  bar->SetMaxValue(display->maxValue);
  bar->SetValue(display->healthValue);
  gm.HealthSlider = bar;

  gm.BulletsText = Label(scene, hud, "AmmoText", {{1.0f, 1.0f}, {-110.0f, -110.0f}, {180.0f, 40.0f}}, "", 30);
  for (int i = 0; i < static_cast<int>(std::size(kWeaponNames)); ++i) {
    engine::GameObject* image = &Picture(scene, hud, "WeaponImage" + std::to_string(i),
                                         {{1.0f, 1.0f}, {-110.0f, -55.0f}, {180.0f, 60.0f}}, kPanel)
                                     ->gameObject();
    Label(scene, *image, "Name", {{0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 60.0f}}, kWeaponNames[i], 24);
    image->SetActive(false);
    gm.weaponsImages.push_back(image);
  }
  TextButton(scene, touchButtons, "SwitchWeaponButton", {{1.0f, 1.0f}, {-250.0f, -55.0f}, {80.0f, 60.0f}},
             "换枪", [&gm] { gm.ChangeWeaponButtonPressed(); });
}

// The sticks and buttons come in two groups so the level can hide them all at once.
// They sit in one layer that shows only while the player uses the touch screen.
void BuildControls(engine::Scene& scene, engine::GameObject& hudRoot, GameManager& gm, UIManager& ui,
                   InputSchemeHud& scheme) {
  engine::GameObject& hud = *scene.CreateObject("TouchControls", &hudRoot.transform());
  hud.AddComponent<ui::RectTransform>()->Stretch();
  scheme.touchControls = &hud;
  engine::GameObject* moveGroup =
      Element(scene, hud, "MoveControls", {{0.0f, 0.0f}, {260.0f, 200.0f}, {400.0f, 320.0f}});
  auto* move = Element(scene, *moveGroup, "MoveJoystick", {{0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 260.0f}})
                   ->AddComponent<ui::OnScreenJoystick>();
  move->horizontalAxisName = "Horizontal";
  move->verticalAxisName = "Vertical";

  engine::GameObject* actions =
      Element(scene, hud, "ActionControls", {{1.0f, 0.0f}, {-400.0f, 260.0f}, {800.0f, 520.0f}});
  // The look area and the buttons keep clear of the bottom 60 units, where the banner sits.
  auto* look = Element(scene, *actions, "LookArea", {{0.5f, 0.5f}, {-120.0f, 20.0f}, {520.0f, 440.0f}})
                   ->AddComponent<ui::OnScreenJoystick>();
  look->horizontalAxisName = "Horizontal1";
  look->verticalAxisName = "Vertical1";
  look->color.a = 0.08f;
  look->shadeColor.a = 0.0f;  // a wide area for the thumb, not a stick to look at
  gm.FireButton = &RoundButton(scene, *actions, "FireButton", "Fire", "开火",
                               {{1.0f, 0.0f}, {-110.0f, 140.0f}, {150.0f, 150.0f}})
                       ->gameObject();
  RoundButton(scene, *actions, "ReloadButton", "Reload", "换弹",
              {{1.0f, 0.0f}, {-260.0f, 80.0f}, {90.0f, 90.0f}});
  RoundButton(scene, *actions, "JumpButton", "Jump", "跳", {{1.0f, 0.0f}, {-80.0f, 300.0f}, {90.0f, 90.0f}});
  RoundButton(scene, *actions, "CrouchButton", "Crouch", "蹲",
              {{1.0f, 0.0f}, {-230.0f, 250.0f}, {90.0f, 90.0f}});
  RoundButton(scene, *actions, "ZoomButton", "Zoom", "瞄准",
              {{1.0f, 0.0f}, {-80.0f, 420.0f}, {90.0f, 90.0f}});
  RoundButton(scene, *actions, "NextWeaponButton", "Next", "下一把",
              {{1.0f, 0.0f}, {-370.0f, 110.0f}, {90.0f, 90.0f}});
  // A second trigger on the left for thumbs that stay on the move stick's side.
  gm.FireButton1 = &RoundButton(scene, *moveGroup, "FireButton1", "Fire", "开火",
                                {{1.0f, 1.0f}, {-40.0f, -40.0f}, {90.0f, 90.0f}})
                        ->gameObject();

  ui::Button* sprint =
      TextButton(scene, *moveGroup, "SprintButton", {{0.0f, 1.0f}, {60.0f, -20.0f}, {90.0f, 90.0f}}, "",
                 [&gm] { ToggleSprint(gm); });
  sprint->GetComponent<ui::Image>()->color = glm::vec4(0.0f);  // the round icon is the button
  gm.RunOrWalk =
      Picture(scene, sprint->gameObject(), "RunOrWalk", {{0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}}, kWhite);
  gm.RunOrWalk->raycastTarget = false;
  gm.Run = SprintIcon("Run", {240, 150, 30}, 2);
  gm.Walk = SprintIcon("Walk", {60, 150, 230}, 1);
  gm.RunOrWalk->sprite = gm.Run;

  gm.PickUpButton = &RoundButton(scene, *actions, "PickUpButton", "Use", "拾取",
                                 {{0.5f, 0.5f}, {-120.0f, -120.0f}, {110.0f, 110.0f}})
                         ->gameObject();
  gm.PickUpButton->SetActive(false);
  gm.HealthButton = &RoundButton(scene, *actions, "HealthButton", "Use", "医疗包",
                                 {{0.5f, 0.5f}, {-120.0f, -120.0f}, {110.0f, 110.0f}})
                         ->gameObject();
  gm.HealthButton->SetActive(false);
  scheme.prompts = {{gm.PickUpButton, "Use", "拾取"}, {gm.HealthButton, "Use", "使用医疗包"}};

  ui.Controls = {moveGroup, actions};
}

// The desktop's lines: what a key does where a touch button would be, and how to take the mouse.
void BuildDesktopHints(engine::Scene& scene, engine::GameObject& hud, InputSchemeHud& scheme) {
  scheme.promptText = Label(scene, hud, "KeyPrompt", {{0.5f, 0.5f}, {0.0f, -90.0f}, {500.0f, 44.0f}}, "", 30);
  scheme.padButton = scheme.promptText->gameObject().AddComponent<ui::PadButtonIcon>();
  scheme.padButton->SetEnabled(false);
  scheme.promptText->gameObject().SetActive(false);
  ui::Text* notOwned = Label(scene, hud, "WeaponNotOwned", {{0.5f, 0.5f}, {0.0f, -140.0f}, {500.0f, 44.0f}},
                             "未拥有该武器", 30);
  notOwned->color = {1.0f, 0.8f, 0.2f, 1.0f};
  notOwned->gameObject().SetActive(false);
  scheme.notOwned = &notOwned->gameObject();
  engine::GameObject* hint =
      &Picture(scene, hud, "ClickHint", {{0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 56.0f}}, kPanel)
           ->gameObject();
  hint->GetComponent<ui::Image>()->raycastTarget = false;
  Label(scene, *hint, "Text", {{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 56.0f}}, "点击画面控制视角 · Esc 暂停",
        26);
  hint->SetActive(false);
  scheme.clickHint = hint;
}

// How long the kill message stays up, seconds of game time.
constexpr float kKillMessageSeconds = 1.5f;

// The kill message's clock: a looping clip whose end calls Deactivate. The animator keeps its
// time while the message is hidden, so each showing lasts about one pass.
std::shared_ptr<anim::AnimatorController> KillMessageClock() {
  auto pass = std::make_shared<anim::Clip>();
  pass->name = "Shown";
  pass->length = kKillMessageSeconds;
  pass->events = {{0.999f, "Disable"}};
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->name = "KillMessage";
  controller->layers = {{.name = "Base", .states = {{.name = "Shown", .clip = pass}}}};
  return controller;
}

void BuildMessages(engine::Scene& scene, engine::GameObject& hud, GameManager& gm) {
  ui::Text* kill = Label(scene, hud, "EnemyRobotKilledMsg", {{0.5f, 0.5f}, {0.0f, 120.0f}, {500.0f, 60.0f}},
                         "击毁一台机器人！", 36);
  kill->color = {1.0f, 0.8f, 0.2f, 1.0f};
  auto* voice = kill->gameObject().AddComponent<audio::AudioSource>();
  voice->playOnAwake = false;
  kill->gameObject().AddComponent<Deactivate>();
  kill->gameObject().AddComponent<anim::Animator>()->runtimeAnimatorController = KillMessageClock();
  kill->gameObject().SetActive(false);
  gm.EnemyRobotKilledMsg = &kill->gameObject();
  gm.enemyKilled = {audio::Clips::Get("voice_kill_1"), audio::Clips::Get("voice_kill_2"),
                    audio::Clips::Get("voice_kill_3")};

  ui::Text* healed = Label(scene, hud, "HealthIncreasedMsg", {{0.5f, 0.5f}, {0.0f, 70.0f}, {500.0f, 50.0f}},
                           "生命值已恢复", 30);
  healed->color = {0.4f, 1.0f, 0.4f, 1.0f};
  healed->gameObject().SetActive(false);
  gm.HealthIncreasedMsg = &healed->gameObject();
}

// Below the pause button and the health bar, above the move controls: the top-left corner is
// the only one the controls and counters leave free. It frames both play areas.
void BuildMinimap(engine::Scene& scene, engine::GameObject& hud) {
  engine::GameObject* corner =
      Element(scene, hud, "Minimap", {{0.0f, 1.0f}, {100.0f, -190.0f}, {160.0f, 160.0f}});
  auto* map = corner->AddComponent<fx::Minimap>();
  map->worldMin = {-120.0f, -120.0f};
  map->worldMax = {120.0f, 120.0f};
  auto* view = corner->AddComponent<ui::MinimapView>();
  view->color = kPanel;
  view->minimap = map;
}

engine::GameObject* Overlay(engine::Scene& scene, engine::GameObject& canvas, const char* name) {
  engine::GameObject* overlay = scene.CreateObject(name, &canvas.transform());
  overlay->AddComponent<ui::RectTransform>()->Stretch();
  auto* black = overlay->AddComponent<ui::Image>();
  black->color = {0.0f, 0.0f, 0.0f, 1.0f};
  black->raycastTarget = false;
  overlay->SetActive(false);
  return overlay;
}

}  // namespace

void BuildHud(engine::Scene& scene, Controllers& c) {
  scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
  c.canvas = scene.CreateObject("Canvas");
  c.canvas->AddComponent<ui::Canvas>()->followsPlayerScale = true;
  engine::GameObject* hud = scene.CreateObject("Hud", &c.canvas->transform());
  hud->AddComponent<ui::RectTransform>()->Stretch();

  auto* scheme = hud->AddComponent<InputSchemeHud>();
  scheme->level = c.gm;
  if (c.gm->player) scheme->controls = c.gm->player->GetComponent<InputControl>();
  scheme->weapons = c.gm->weapon;
  BuildDamageFeedback(scene, *hud, c);
  BuildTopBar(scene, *hud, *c.gm, *c.ui, *scheme);
  BuildCrosshair(scene, *hud, *scheme);
  BuildControls(scene, *hud, *c.gm, *c.ui, *scheme);
  BuildDesktopHints(scene, *hud, *scheme);
  BuildMessages(scene, *hud, *c.gm);
  BuildMinimap(scene, *hud);
  BuildHitFeedback(scene, *hud, c);
  c.gm->BlackOutController = Overlay(scene, *c.canvas, "BlackOutController");
  c.gm->blackOut = Overlay(scene, *c.canvas, "BlackOut");
  c.gm->hud = hud;
}

}  // namespace scenes::gameplay
