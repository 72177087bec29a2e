#pragma once
// The reset screen: erases all progress when it starts (every preference, the current progress
// record and the save file).
#include "platform/engine/Component.h"

class TestingReset : public engine::Component {
 protected:
  void Start() override;
};
