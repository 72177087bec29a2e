#pragma once
// Switches on one of two sound objects at random as it is created, so a repeated prop does not
// always sound the same. Only the first two entries are ever chosen.
#include <vector>

#include "platform/engine/Component.h"

class PlayRandomSound : public engine::Component {
 public:
  /// The sound objects; the first two take part in the draw.
  std::vector<engine::GameObject*> sounds;

 protected:
  void Awake() override;
};
