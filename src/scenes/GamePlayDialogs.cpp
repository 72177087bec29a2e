// The dialogs of a level: the mission briefing, pause, won with the result, lost, the weapon
// reward screen with its five panels, and the loading panel with its bar. Texts are Chinese.
#include <string>

#include "level/GameManager.h"
#include "level/LevelCompleteStats.h"
#include "level/MissionBriefing.h"
#include "level/Timer.h"
#include "level_select/EnvironmentSettings.h"
#include "level_ui/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayParts.h"
#include "scenes/MainMenuArt.h"
#include "scenes/PresentationGameplay.h"

namespace scenes::gameplay {
namespace {

// Builds the level's dialogs as object trees under the canvas, each hidden at first, and stores
// them in fields of the GameManager or the UIManager so that those can show them. BuildDialogs
// runs the six builders, then sets up the button click sound and fills stopAudios. A press travels
// back through lambdas that hold the managers by reference, so the managers must outlive the
// buttons. The canvas comes from BuildHud, which therefore has to run before BuildDialogs.
constexpr const char* kMission =
    "指挥官，敌方机器人部队已经在这片区域登陆。消灭所有入侵的机器人，夺回阵地！击中头部可以获得额外奖励。";

// Weapons 2 to 6, in the order the reward levels grant them.
constexpr const char* kRewardNames[] = {"冲锋枪", "霰弹枪", "突击步枪", "战斗步枪", "火箭筒"};

// Used as the anchor, so positions count from the middle of the parent with +y up; in a dialog
// that is also the middle of its 620 by 460 frame.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The outcome dialogs slide in from opposite edges, so a win and a loss read differently at a glance.
constexpr glm::vec2 kWonFrom{0.0f, 760.0f};
constexpr glm::vec2 kLostFrom{0.0f, -760.0f};

// At y 180 and 60 high the title spans 150 to 210, which leaves 20 units to the frame's top edge
// at 230.
ui::Text* Title(engine::Scene& scene, engine::GameObject& dialog, const char* text) {
  return Label(scene, dialog, "Title", {kCentre, {0.0f, 180.0f}, {560.0f, 60.0f}}, text, 40);
}

void BuildMission(engine::Scene& scene, engine::GameObject& canvas, GameManager& gm) {
  engine::GameObject* dialog = Dialog(scene, canvas, "MissionDialog");
  Title(scene, *dialog, "任务简报");
  // Starts empty: the wording goes to the MissionBriefing below as its instruction, while the
  // GameManager gets this label through missionText.
  ui::Text* text = Label(scene, *dialog, "MissionText", {kCentre, {0.0f, 20.0f}, {540.0f, 240.0f}}, "", 26);
  text->alignment = ui::TextAnchor::UpperLeft;
  auto* click = text->gameObject().AddComponent<audio::AudioSource>();
  click->clip = audio::Clips::Get("typing_click");
  // Otherwise the click would sound by itself as soon as the dialog is shown.
  click->playOnAwake = false;
  ui::Button* start = TextButton(scene, *dialog, "CloseButton", {kCentre, {0.0f, -170.0f}, {220.0f, 64.0f}},
                                 "开始战斗", [&gm] { gm.DeactivateMissionDialog(); });
  // Dialog has already added the FocusScope, so this lookup finds one in every builder here.
  dialog->GetComponent<ui::FocusScope>()->PreferFocus({start});
  gm.missionInstructionBox = dialog;
  gm.missionText = text;
  // Briefs from an object that is active from the start, since the dialog itself starts hidden.
  auto* briefing = scene.CreateObject("MissionBriefing")->AddComponent<MissionBriefing>();
  briefing->gm = &gm;
  briefing->instruction = kMission;
}

void BuildPause(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui) {
  engine::GameObject* dialog = Dialog(scene, canvas, "PauseDialog");
  Title(scene, *dialog, "游戏暂停");
  ui::Button* resume = TextButton(scene, *dialog, "ResumeButton", {kCentre, {0.0f, 60.0f}, {260.0f, 64.0f}},
                                  "继续游戏", [&ui] { ui.Resume(); });
  // Escape and B resume, like the pause key.
  auto* focus = dialog->GetComponent<ui::FocusScope>();
  focus->PreferFocus({resume});
  focus->cancelButton = resume;
  TextButton(scene, *dialog, "RestartButton", {kCentre, {0.0f, -20.0f}, {260.0f, 64.0f}}, "重新开始",
             [&ui] { ui.Restart(); });
  // Rows stand by their y, not by order of creation: 60, -20, -100 and -180, so settings is
  // created last yet sits above this button. Steps of 80 with buttons 64 high leave gaps of 16; a
  // further row would fall outside the frame.
  TextButton(scene, *dialog, "MenuButton", {kCentre, {0.0f, -180.0f}, {260.0f, 64.0f}}, "主菜单",
             [&ui] { ui.Menu(); });
  TextButton(scene, *dialog, "SettingsButton", {kCentre, {0.0f, -100.0f}, {260.0f, 64.0f}}, "设置",
             [&ui] { ui.OpenSettings(); });
  ui.PauseDialogue = dialog;
}

void BuildWon(engine::Scene& scene, engine::GameObject& canvas, GameManager& gm, UIManager& ui) {
  engine::GameObject* dialog = Dialog(scene, canvas, "WinDialog");
  Title(scene, *dialog, "任务完成");
  auto* stats = dialog->AddComponent<LevelCompleteStats>();
  stats->gm = &gm;
  // Searched on the GameManager's own object, so the Timer must have been added there before this
  // runs.
  stats->timer = gm.GetComponent<Timer>();
  stats->HeadshotText =
      Label(scene, *dialog, "HeadshotText", {kCentre, {-100.0f, 100.0f}, {300.0f, 40.0f}}, "", 28);
  stats->TimeText = Label(scene, *dialog, "TimeText", {kCentre, {-100.0f, 55.0f}, {300.0f, 40.0f}}, "", 28);
  stats->Kills = Label(scene, *dialog, "KillsText", {kCentre, {-100.0f, 10.0f}, {300.0f, 40.0f}}, "", 28);
  // The row wraps its label so that bonus can be shown or hidden as one object. It spans x 70 to
  // 230, beside HeadshotText, which ends at x 50.
  engine::GameObject* bonus =
      Element(scene, *dialog, "HeadshotRewardRow", {kCentre, {150.0f, 100.0f}, {160.0f, 40.0f}});
  stats->HeadshotReward =
      Label(scene, *bonus, "HeadshotReward", {kCentre, {0.0f, 0.0f}, {160.0f, 40.0f}}, "", 28);
  bonus->SetActive(false);
  stats->HeadshotRewardObj = bonus;
  Label(scene, *dialog, "RewardLabel", {kCentre, {-60.0f, -45.0f}, {160.0f, 44.0f}}, "金币", 30);
  stats->RewardText =
      Label(scene, *dialog, "RewardText", {kCentre, {80.0f, -45.0f}, {200.0f, 44.0f}}, "", 34);

  // One row, evenly spaced and centred; after the last level there is no 下一关 and the other two
  // close up around the middle.
  ui::Button* next = TextButton(scene, *dialog, "NextButton", {kCentre, {0.0f, -160.0f}, {180.0f, 64.0f}},
                                "下一关", [&ui] { ui.NextLevel(); });
  // The whole object is kept, not just the Button, so the UIManager can take it out of the row by
  // deactivating it.
  ui.Next = &next->gameObject();
  ui::Button* restart =
      TextButton(scene, *dialog, "RestartButton", {kCentre, {0.0f, -160.0f}, {180.0f, 64.0f}}, "再玩一次",
                 [&ui] { ui.Restart(); });
  // At the last level there is no next one.
  dialog->GetComponent<ui::FocusScope>()->PreferFocus({next, restart});
  ui::Button* menu = TextButton(scene, *dialog, "MenuButton", {kCentre, {0.0f, -160.0f}, {180.0f, 64.0f}},
                                "主菜单", [&ui] { ui.Menu(); });
  // All three buttons were created at the same place, (0, -160), and would lie on top of each
  // other without this layout.
  auto* row = dialog->AddComponent<ui::RowLayout>();
  // Three buttons of 180 and two gaps of 24 take 588 of the frame's 620 units; with two buttons it
  // is 384. Wider buttons or gaps need this sum checked again.
  row->spacing = 24.0f;  // three fit inside the frame
  // The order in the row is set here and differs from the order of creation: menu, restart, next.
  row->items = {menu->GetComponent<ui::RectTransform>(), restart->GetComponent<ui::RectTransform>(),
                ui.Next->GetComponent<ui::RectTransform>()};
  AddDialogSlide(*dialog, kWonFrom);
  ui.WinDialogue = dialog;
}

void BuildLost(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui) {
  engine::GameObject* dialog = Dialog(scene, canvas, "LoseDialog");
  Title(scene, *dialog, "任务失败");
  Label(scene, *dialog, "Message", {kCentre, {0.0f, 60.0f}, {540.0f, 80.0f}}, "你的机器人被摧毁了。", 28);
  ui::Button* retry =
      TextButton(scene, *dialog, "RestartButton", {kCentre, {-140.0f, -120.0f}, {220.0f, 64.0f}}, "重试",
                 [&ui] { ui.Restart(); });
  dialog->GetComponent<ui::FocusScope>()->PreferFocus({retry});
  TextButton(scene, *dialog, "StoreButton", {kCentre, {140.0f, -120.0f}, {220.0f, 64.0f}}, "武器商店",
             [&ui] { ui.GoToStore(); });
  TextButton(scene, *dialog, "MenuButton", {kCentre, {0.0f, -200.0f}, {220.0f, 64.0f}}, "主菜单",
             [&ui] { ui.Menu(); });
  AddDialogSlide(*dialog, kLostFrom);
  ui.LoseDialogue = dialog;
  // Only the clip is handed over; this builder adds no audio source to play it.
  ui.loseAud = audio::Clips::Get("robot_death");
}

void BuildWeaponReward(engine::Scene& scene, engine::GameObject& canvas, GameManager& gm) {
  engine::GameObject* screen = Dialog(scene, canvas, "WeaponUnlockScreen");
  // Typed here, not on the briefing: the briefing freezes game time, in which the title types.
  AddTypedTitle(*Title(scene, *screen, "解锁新武器"));
  // The panels share one place on the screen, so only one should be active at a time. The loop
  // follows the length of kRewardNames: a sixth name would also ask for the icon of weapon 7.
  for (int i = 0; i < static_cast<int>(std::size(kRewardNames)); ++i) {
    engine::GameObject* panel = Element(scene, *screen, "RewardPanel" + std::to_string(i),
                                        {kCentre, {0.0f, 20.0f}, {420.0f, 200.0f}});
    panel->AddComponent<ui::Image>()->color = {0.2f, 0.3f, 0.35f, 1.0f};
    // Panel i grants weapon i + 2: its picture, then its name.
    Picture(scene, *panel, "Icon", {kCentre, {0.0f, 30.0f}, {320.0f, 120.0f}}, glm::vec4(1.0f))->sprite =
        art::WeaponIcon(i + 2);
    Label(scene, *panel, "Name", {kCentre, {0.0f, -62.0f}, {420.0f, 60.0f}}, kRewardNames[i], 36);
    panel->SetActive(false);
    // The position in this list carries the meaning: entry 0 is weapon 2 and entry 4 is weapon 6.
    // Entries are appended, so the list has to be empty before the loop.
    gm.WeaponsToUnlock.push_back(panel);
  }
  TextButton(scene, *screen, "ClaimButton", {kCentre, {0.0f, -170.0f}, {220.0f, 64.0f}}, "领取",
             [&gm] { gm.ClaimButtonPressed(); });
  gm.WeaponUnlockScreen = screen;
}

void BuildLoading(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui) {
  engine::GameObject* panel = Dialog(scene, canvas, "LoadingDialog");
  Title(scene, *panel, "加载中……");
  Picture(scene, *panel, "BarBack", {kCentre, {0.0f, -40.0f}, {480.0f, 30.0f}}, {0.15f, 0.15f, 0.15f, 1.0f});
  // Same place and size as BarBack and created after it, so the fill covers the dark bar as it
  // grows: an amount of 0.25 shows 120 of the 480 units.
  ui::Image* bar =
      Picture(scene, *panel, "Bar", {kCentre, {0.0f, -40.0f}, {480.0f, 30.0f}}, {0.95f, 0.62f, 0.1f, 1.0f});
  bar->type = ui::Image::Type::Filled;
  bar->fillMethod = ui::Image::FillMethod::Horizontal;
  // Starts empty, so the first showing doesn't flash a full bar.
  bar->SetFillAmount(0.0f);
  ui.LoadingDialogue = panel;
  ui.LoadingFiller = bar;
}

}  // namespace

// The canvas, both managers, the environment and the GameManager's VictoryRobot must be set by
// now, since each is dereferenced directly.
void BuildDialogs(engine::Scene& scene, Controllers& c) {
  BuildMission(scene, *c.canvas, *c.gm);
  BuildPause(scene, *c.canvas, *c.ui);
  BuildWon(scene, *c.canvas, *c.gm, *c.ui);
  BuildLost(scene, *c.canvas, *c.ui);
  BuildWeaponReward(scene, *c.canvas, *c.gm);
  BuildLoading(scene, *c.canvas, *c.ui);

  // The sound gets an object of its own outside the dialogs, so hiding a dialog on a press doesn't
  // silence its click.
  engine::GameObject* click = scene.CreateObject("ButtonClick");
  c.ui->ButtonClickSound = click->AddComponent<audio::AudioSource>();
  c.ui->ButtonClickSound->clip = audio::Clips::Get("button_click");
  c.ui->ButtonClickSound->playOnAwake = false;
  // Takes the sources as they exist now; sounds added to Gameplay_Sounds later don't reach
  // stopAudios.
  for (engine::GameObject* sound : c.environment->Gameplay_Sounds)
    c.ui->stopAudios.push_back(sound->GetComponent<audio::AudioSource>());
  c.ui->stopAudios.push_back(c.gm->VictoryRobot->GetComponent<audio::AudioSource>());
}

}  // namespace scenes::gameplay
