#pragma once
// The full-screen shortcut: F5 (the engine button "Full Screen") switches between full screen at
// the display's resolution and a 1280x720 window.
#include "platform/engine/Component.h"

class FullScreenOption : public engine::Component {
 protected:
  void Update() override;
};
