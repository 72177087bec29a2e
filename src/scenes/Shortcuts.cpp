/*
 * Hangs one FullScreenOption component on a fresh object in the given scene.
 */
#include "scenes/Shortcuts.h"

#include "front_end/FullScreenOption.h"
#include "platform/engine/Scene.h"

namespace scenes {

void AddShortcuts(engine::Scene& scene) { scene.CreateObject("Shortcuts")->AddComponent<FullScreenOption>(); }

}  // namespace scenes
