#pragma once
// Keeps a reference to the level's controller for the pickups of the scene.
#include "platform/engine/Component.h"

namespace kit {
class FpsPlayer;
}
class GameManager;

class PickUpObjects : public engine::Component {
 public:
  /// The level's controller, found when the component is made.
  GameManager* gm = nullptr;
  /// The player (never set by the game).
  kit::FpsPlayer* player = nullptr;

 protected:
  void Awake() override;
};
