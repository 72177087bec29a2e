#pragma once
// The kit's calls into the game. The game fills these when its scene starts; an empty hook is
// skipped. They live with the scene, so nothing points into a scene that is gone.
#include <functional>
#include <glm/vec3.hpp>

#include "platform/engine/Scene.h"

namespace kit {

class Enemy;

/// Reach it with scene.System<kit::KitHooks>().
class KitHooks : public engine::SceneSystem {
 public:
  explicit KitHooks(engine::Scene&) {}

  /// Once per enemy death, after the kit's own death handling.
  std::function<void(Enemy&)> onEnemyDeath;
  /// The pick-up button: shown while the player aims at a weapon or ammunition pickup.
  std::function<void(bool visible)> setPickUpButtonVisible;
  /// The health button: shown while the player aims at a health pickup.
  std::function<void(bool visible)> setHealthButtonVisible;
  /// When a health pickup is taken.
  std::function<void()> showHealthIncreasedMsg;
  /// Where a blast went off and how far it reaches, in metres (effects and sound).
  std::function<void(const glm::vec3& position, float radius)> onExplosion;
};

/// A head marker of the game's: put a component deriving from this on an enemy's head part, and
/// the player's hits on that part call OnHeadHit before their damage, until alreadyCounted().
class HeadHitReceiver {
 public:
  virtual ~HeadHitReceiver() = default;
  virtual bool alreadyCounted() const = 0;
  virtual void OnHeadHit() = 0;
};

/// The hooks of `scene`, or nullptr when the game registered none.
inline KitHooks* HooksOf(engine::Scene& scene) { return scene.FindSystem<KitHooks>(); }

}  // namespace kit
