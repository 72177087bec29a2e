#pragma once
// The level's calls into its interface. The interface sits above the level and fills these when
// its scene wakes (UIManager); an empty hook is skipped. They live with the scene, so nothing
// points into a scene that is gone.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

/// Reach it with scene.System<LevelHooks>().
class LevelHooks : public engine::SceneSystem {
 public:
  explicit LevelHooks(engine::Scene&) {}

  /// The won (`won` true) or lost dialog after `delaySeconds` scaled seconds; the level runs the
  /// routine.
  std::function<engine::Routine(bool won, float delaySeconds)> gameOverUI;
  /// Every on-screen control group shown or hidden.
  std::function<void(bool shown)> disableAllControls;
  /// The interface's button click.
  std::function<void()> playButtonClick;
};

/// The hooks of `scene`, or nullptr when no interface registered any.
inline LevelHooks* LevelHooksOf(engine::Scene& scene) { return scene.FindSystem<LevelHooks>(); }

/// The outcome dialog, its routine run by `level` (the component that decided the outcome).
inline void ShowGameOverUI(engine::Component& level, bool won, float delaySeconds) {
  LevelHooks* hooks = LevelHooksOf(level.scene());
  if (hooks && hooks->gameOverUI) level.StartCoroutine(hooks->gameOverUI(won, delaySeconds));
}
