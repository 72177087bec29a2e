#pragma once
// The final cut scene, shown after level 500 is won: the commander robot on a clear field, its
// wave coming in on the animator's second layer, a closing text typed out and the voice, over the
// whole screen with the HUD put away; the won dialog follows.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

/// Builds the cut scene under a hidden root "FinalCutScene" and returns the root; show it to play.
/// While it plays `hud` is hidden; `wonDialog` follows it.
engine::GameObject* BuildFinalCutScene(engine::Scene& scene, engine::GameObject* hud,
                                       engine::GameObject* wonDialog);

}  // namespace scenes
