#pragma once
// Lets an animation event ("Disable") or a button hide the object it sits on.
#include "platform/anim/EventReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class Deactivate : public engine::Component, public anim::EventReceiver {
 public:
  void Disable() { gameObject().SetActive(false); }

 protected:
  void Awake() override {
    RegisterAnimationEvent("Disable", [this] { Disable(); });
  }
};
