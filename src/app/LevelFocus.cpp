#include "app/LevelFocus.h"

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace app {

namespace {

// The intro runs at full speed but has no pause: pausing it would leave its skip button live
// under the pause dialog, and the skip would start the level beneath it.
bool Pausable() {
  const GameManager* gm = GameManager::instance;
  return LevelIsPlaying() && !(gm && gm->IntroPlaying());
}

}  // namespace

bool LevelIsPlaying() {
  // The mission dialog runs time at 0.0001, the pause and outcome dialogs at 0.
  return UIManager::instance != nullptr && engine::Time::timeScale >= 1.0f;
}

bool LevelIsPaused() {
  const UIManager* ui = UIManager::instance;
  return ui && ui->PauseDialogue && ui->PauseDialogue->activeSelf();
}

void PauseRunningLevel() {
  if (Pausable()) UIManager::instance->Pause();
}

void TogglePause() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  if (Pausable())
    ui->Pause();
  else if (ui->SettingsDialogue && ui->SettingsDialogue->activeSelf())
    ui->CloseSettings();  // back to the pause dialog
  else if (ui->PauseDialogue && ui->PauseDialogue->activeSelf())
    ui->Resume();
}

}  // namespace app
