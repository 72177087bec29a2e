#pragma once
// The intro of a new player's first level, as a piece of the gameplay scene: the landing ship,
// smoke, the robots, two cameras (the second glides to the shot of the player's robot), the
// mission-text panel and the skip button, all under one root.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameManager;

namespace scenes {

struct IntroLinks {
  /// The level controller: the intro hands over to it, hides its controls and fire buttons, and
  /// dips through its black-out (which is given a fade here). Its StartingAnimation is set.
  GameManager* gm = nullptr;
  /// Where the ship lands, on the ground (metres).
  glm::vec3 landingPoint{-70.0f, 0.0f, 20.0f};
};

/// Builds the intro and returns its root, "StartingAnimation". The root is active from the start
/// while the saved highest level is 1 (a newcomer's first level), and hidden otherwise.
engine::GameObject* BuildIntro(engine::Scene& scene, const IntroLinks& links);

/// Whether a level about to be built should open with the intro: the saved record says the player
/// has not yet won level 1. Loads the record as the level controller will.
bool IntroDue();

}  // namespace scenes
