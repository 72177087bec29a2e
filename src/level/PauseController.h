#pragma once
// Sits disabled on the level controller's object; the first time the mission dialog enables it,
// it freezes game time before its first frame.
#include "platform/engine/Component.h"

class PauseController : public engine::Component {
 protected:
  void Start() override;
};
