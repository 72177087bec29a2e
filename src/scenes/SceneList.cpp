#include "scenes/SceneList.h"

#include "platform/engine/SceneManager.h"
#include "scenes/GamePlay.h"

namespace scenes {

void RegisterSceneList() { engine::SceneManager::SetSceneList({{"GamePlay", BuildGamePlay}}); }

}  // namespace scenes
