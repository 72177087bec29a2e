// The gameplay scene: the controllers first (the level controller must start before the
// player's weapons so that the level's weapon is the one equipped), then the world, the player,
// the interface and the dialogs, and last the wiring between them.
#include "scenes/GamePlay.h"

#include "level/GameManager.h"
#include "level/LevelInfo.h"
#include "level/Timer.h"
#include "level/pauseController.h"
#include "level_select/EnvironmentSettings.h"
#include "level_ui/GameplayController.h"
#include "level_ui/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "progress/LevelStats.h"
#include "scenes/GamePlayParts.h"

namespace scenes {

void BuildGamePlay(engine::Scene& scene) {
  gameplay::Controllers c;

  engine::GameObject* controller = scene.CreateObject("GameManager");
  controller->AddComponent<GameplayController>();
  c.gm = controller->AddComponent<GameManager>();
  controller->AddComponent<Timer>();
  controller->AddComponent<pauseController>()->SetEnabled(false);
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
  gameplay::BuildRobotTemplates(c);
  gameplay::BuildPlayer(scene, c);
  gameplay::BuildHud(scene, c);
  gameplay::BuildDialogs(scene, c);
}

}  // namespace scenes
