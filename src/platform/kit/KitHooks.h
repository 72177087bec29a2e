#pragma once
// The kit's calls into the game. The game fills these when its scene starts; an empty hook is
// skipped. They live with the scene, so nothing points into a scene that is gone.
#include <functional>
#include <glm/vec3.hpp>

#include "platform/engine/Scene.h"
#include "platform/kit/Damage.h"

namespace kit {

class Enemy;

/// One hit the player's weapons landed on an enemy.
struct PlayerHit {
  /// Struck the head (a blast strikes no part).
  bool head = false;
  /// The hit took the enemy's last hit points.
  bool killed = false;
  glm::vec3 point{0.0f};
};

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
  /// Each hit of the player's that cost an enemy hit points, after the enemy's own handling.
  std::function<void(const PlayerHit& hit)> onPlayerHit;
  /// Each hit that cost the player hit points, with what is left of them.
  std::function<void(const DamageInfo& damage, float hitPointsLeft)> onPlayerDamaged;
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
