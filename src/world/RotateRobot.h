#pragma once
// Look offsets authored on the menu robots. Nothing reads them yet; the component only carries
// the values so the scenes keep them.
#include "platform/engine/Component.h"

class RotateRobot : public engine::Component {
 public:
  float lookX = 0.0f;
  float lookY = 0.0f;
};
