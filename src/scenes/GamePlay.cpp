// The gameplay scene: the controllers first (the level controller must start before the
// player's weapons so that the level's weapon is the one equipped), then the world, the player,
// the interface and the dialogs, and last the presentation pieces that reach into them.
#include "scenes/GamePlay.h"

#include "front_end/SettingsController.h"
#include "front_end/Widgets.h"
#include "level/GameManager.h"
#include "level/LevelInfo.h"
#include "level/PauseController.h"
#include "level/Timer.h"
#include "level_select/EnvironmentSettings.h"
#include "level_ui/GameplayController.h"
#include "level_ui/UIManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "progress/LevelStats.h"
#include "scenes/FinalCutScene.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"
#include "scenes/Intro.h"
#include "scenes/IntroSet.h"
#include "scenes/PresentationGameplay.h"
#include "scenes/SettingsDialog.h"
#include "scenes/Shortcuts.h"
#include "scenes/VictoryDisplay.h"
#include "world/RobotNamesController.h"

namespace scenes {

void BuildGamePlay(engine::Scene& scene) {
  AddShortcuts(scene);
  gameplay::Controllers c;

  engine::GameObject* controller = scene.CreateObject("GameManager");
  controller->AddComponent<GameplayController>();
  c.gm = controller->AddComponent<GameManager>();
  controller->AddComponent<Timer>();
  controller->AddComponent<PauseController>()->SetEnabled(false);
  controller->AddComponent<audio::AudioSource>();
  auto* stats = controller->AddComponent<LevelStats>();
  stats->time = 600.0f;
  c.gm->levelStats = stats;
  c.gm->targetTime = 600.0f;
  scene.CreateObject("LevelInfo")->AddComponent<LevelInfo>();

  c.ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
  c.gm->UIControls = c.ui;
  c.environment = scene.CreateObject("EnvironmentSettings")->AddComponent<EnvironmentSettings>();
  c.gm->environmentSettings = c.environment;

  gameplay::BuildThemes(scene, c);
  gameplay::BuildMap(scene, c);
  gameplay::BuildNavigation(scene, c);
  gameplay::BuildRobotTemplates(c);
  gameplay::BuildPlayer(scene, c);
  gameplay::BuildHud(scene, c);
  gameplay::BuildDialogs(scene, c);

  // The intro dips through the black-out that the dialogs' area made.
  const scenes::GameplayMap& map = GameplayMap::Get();
  const glm::vec3 landing = map.jungle().center + kLandingFromJungleCentre;
  BuildIntro(scene, {c.gm, {landing.x, map.HeightAt(landing.x, landing.z), landing.z}});
  AddMeshExploder(scene, [&map](float x, float z) { return map.HeightAt(x, z); });
  engine::GameObject* hud = &c.canvas->transform().Find("Hud")->gameObject();
  c.ui->finalCutScene = BuildFinalCutScene(scene, hud, c.ui->WinDialogue);
  c.ui->victoryDisplay = BuildVictoryDisplay(scene, *c.gm->weapon, hud);

  auto* names = scene.CreateObject("RobotNamesController")->AddComponent<RobotNamesController>();
  names->names = {"铁锤", "毒蛇", "雷霆", "钢牙", "黑鹰", "猎犬", "炮台", "暴风"};
  c.gm->robotNames = names;

  // The settings over the pause dialog, on a canvas of their own: their card keeps the reference
  // size whatever the interface scale. The player's look takes every change at once.
  engine::GameObject* settingsCanvas = front_end::widgets::CanvasRoot(scene, "SettingsCanvas", 10);
  UIManager* ui = c.ui;
  SettingsController* settings =
      BuildSettingsDialog(scene, &settingsCanvas->transform(), [ui] { ui->CloseSettings(); });
  settings->SensitivityController = c.gm->player ? c.gm->player->GetComponent<kit::FpsLook>() : nullptr;
  c.ui->SettingsDialogue = &settings->gameObject();
  c.ui->SettingsDialogue->SetActive(false);
  // The banner the level shows, at the bottom centre that the controls leave free.
  ads::AddAdOverlay(scene);
}

}  // namespace scenes
