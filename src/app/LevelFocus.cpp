#include "app/LevelFocus.h"

#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace app {

bool LevelIsPlaying() {
  // The mission dialog runs time at 0.0001, the pause and outcome dialogs at 0.
  return UIManager::instance != nullptr && engine::Time::timeScale >= 1.0f;
}

void PauseRunningLevel() {
  if (LevelIsPlaying()) UIManager::instance->Pause();
}

void TogglePause() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  if (LevelIsPlaying())
    ui->Pause();
  else if (ui->PauseDialogue && ui->PauseDialogue->activeSelf())
    ui->Resume();
}

}  // namespace app
