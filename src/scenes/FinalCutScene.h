#pragma once
// The final cut scene, shown after level 500 is won: the commander robot on a clear field, its
// wave coming in on the animator's second layer, a closing text typed out and the voice.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

/// Builds the cut scene under a hidden root "FinalCutScene" and returns the root; show it to play.
engine::GameObject* BuildFinalCutScene(engine::Scene& scene);

}  // namespace scenes
