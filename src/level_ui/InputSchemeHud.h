#pragma once
// The heads-up display follows the way the player plays: the on-screen sticks and buttons show
// only after a finger touched the screen and hide again on keyboard, mouse or gamepad input.
// Without them the player sees a crosshair, prompts that name the key for what a touch button
// would offer ("E" to take a pickup), and, while the mouse is free during play, a hint that a
// click takes it for looking.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameManager;
namespace ui {
class Text;
}

class InputSchemeHud : public engine::Component {
 public:
  /// The level; the click hint waits while its intro plays.
  GameManager* level = nullptr;
  /// Holds every on-screen stick and button.
  engine::GameObject* touchControls = nullptr;
  /// The centre mark for mouse aiming.
  engine::GameObject* crosshair = nullptr;
  /// "Click to look", shown while the mouse is free in play.
  engine::GameObject* clickHint = nullptr;
  /// A touch button that comes and goes (the kit shows the pick-up buttons) and the line that
  /// stands for it on the desktop: `verb` after the name of the key bound to `action`.
  struct KeyPrompt {
    engine::GameObject* button = nullptr;
    std::string action;
    std::string verb;
  };
  std::vector<KeyPrompt> prompts;
  ui::Text* promptText = nullptr;

 protected:
  void Update() override;

 private:
  static void Show(engine::GameObject* object, bool shown);
};
