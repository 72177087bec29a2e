#pragma once
// The heads-up display follows the way the player plays: the on-screen sticks and buttons show
// only after a finger touched the screen and hide again on keyboard, mouse or gamepad input.
// Without them the player sees a crosshair, prompts that name the key for what a touch button
// would offer ("E" to take a pickup; after the pad, the pad's button drawn before the verb), and,
// while the mouse is free during play, a hint that a click takes it for looking. The top bar's
// touch buttons (pause, weapon switch) show only for touch: the desktop has Escape and the weapon
// keys, and a weapon key for a weapon the player does not carry says so.
// The thumbs' layout fills a 16:9 screen at the reference size, so on touch the display keeps that
// size: the player's interface scale enlarges it on the desktop and the level's dialogs always.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameManager;
namespace kit {
class KitInput;
class WeaponInventory;
}  // namespace kit
namespace ui {
class PadButtonIcon;
class Text;
}  // namespace ui

class InputSchemeHud : public engine::Component {
 public:
  /// The level; the click hint waits while its intro plays.
  GameManager* level = nullptr;
  /// Holds every on-screen stick and button.
  engine::GameObject* touchControls = nullptr;
  /// Holds the top bar's buttons that only a touch screen needs.
  engine::GameObject* touchButtons = nullptr;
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
  /// On the prompt's line: the pad's button, put just before the verb.
  ui::PadButtonIcon* padButton = nullptr;
  /// The player's input and weapons, and "未拥有该武器", shown for `notOwnedSeconds` of real time
  /// after a weapon key asked for a weapon the player does not carry.
  const kit::KitInput* controls = nullptr;
  const kit::WeaponInventory* weapons = nullptr;
  engine::GameObject* notOwned = nullptr;
  float notOwnedSeconds = 1.5f;

 protected:
  void Update() override;

 private:
  static void Show(engine::GameObject* object, bool shown);
  /// Lays this display out at the reference size on touch, at the player's scale otherwise.
  void FollowPlayerScale(bool follow);
  void PlacePadButton(char letter);
  /// A weapon key went down this frame for a weapon not carried.
  bool AskedForMissingWeapon() const;
  float notOwnedLeft_ = 0.0f;
};
