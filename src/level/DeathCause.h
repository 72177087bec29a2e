#pragma once
// The moment between the player's fall and the lost dialog: a line names what brought the player
// down (a robot's shot, the player's own blast or another blast), and the view turns to face the
// robot where it stands now, or the blast's centre. It fits in the second the level waits before
// its lost dialog.
#include <string>

#include "platform/engine/Component.h"

namespace kit {
class FpsLook;
class FpsPlayer;
}  // namespace kit
namespace ui {
class Text;
}

class DeathCause : public engine::Component {
 public:
  /// The player; its last hit names the cause.
  kit::FpsPlayer* player = nullptr;
  /// Turned toward the cause, unless its motion effects are off.
  kit::FpsLook* look = nullptr;
  /// The line, hidden until the player falls.
  ui::Text* message = nullptr;
  /// Seconds the view takes to face the cause.
  float turnSeconds = 0.5f;

  /// What the line says for the player's last hit.
  std::string Describe() const;

 protected:
  void LateUpdate() override;

 public:
  /// The player has fallen: names the cause and starts the turn.
  void Show();

 private:
  bool turning_ = false;
  float turned_ = 0.0f;   // seconds of the turn so far
  float fromYaw_ = 0.0f;  // degrees, where the view faced at the fall
  float toYaw_ = 0.0f;    // degrees, facing the cause
};
