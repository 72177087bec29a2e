#pragma once
// The game's scene list, in launch order.

namespace scenes {

/// Hands the scene list to the engine.
void RegisterSceneList();

}  // namespace scenes
