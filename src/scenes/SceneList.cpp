/*
 * Gives the engine an empty scene list, naming no scenes.
 */
#include "scenes/SceneList.h"

#include "platform/engine/SceneManager.h"

namespace scenes {

void RegisterSceneList() { engine::SceneManager::SetSceneList({}); }

}  // namespace scenes
