#pragma once
// Arms the climb trigger at a ledge once the player (or anything) has stepped into this volume.
#include "platform/engine/Component.h"

namespace physics {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public engine::Component {
 public:
  /// The trigger volume switched on; set in the scene.
  physics::BoxCollider* triggerToActivate = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
