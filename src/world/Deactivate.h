#pragma once
// Lets an animation event or a button hide the object it sits on.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class Deactivate : public engine::Component {
 public:
  void Disable() { gameObject().SetActive(false); }
};
