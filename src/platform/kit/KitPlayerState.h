#pragma once
// What the game's input mapping asks of the kit's player: whether it is restarting (a restart
// in progress freezes the player's input). The kit's player component implements it.

namespace kit {

class KitPlayerState {
 public:
  virtual ~KitPlayerState() = default;
  virtual bool restarting() const = 0;
};

}  // namespace kit
