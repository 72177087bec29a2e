#pragma once
// Weaving under fire: a robot's aim trails the player by a fraction of a second, so a player
// who keeps crossing its line of fire is mostly missed, and one who stands or walks straight
// at it or away from it is hit. The bot bends its way across the line of the robot that can
// shoot it, turning back now and then and at the area's edges.
#include <glm/vec3.hpp>

namespace app {

class Dodge {
 public:
  /// Bends `move` (over the ground, length up to 1) for a bot at `at` shot at from `shooter`:
  /// mostly across the line between them, keeping some of the way along it. Call once a frame.
  glm::vec3 Bend(const glm::vec3& move, const glm::vec3& at, const glm::vec3& shooter);
  /// Turns back the other way across the line (the bot is blocked).
  void TurnBack();

 private:
  float side_ = 1.0f;   // which way across the line
  int framesLeft_ = 0;  // frames before turning back
  int turns_ = 0;       // turns so far, which pick the next wait
};

}  // namespace app
