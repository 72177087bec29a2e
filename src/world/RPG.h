#pragma once
// A rocket in flight: pushed along its nose every frame, and set off through the kit's explosive
// object on it once its fuse of game time has burnt down. Each activation lights a fresh fuse.
#include "platform/engine/Component.h"

namespace physics {
class Rigidbody;
}
namespace kit {
class ExplosiveObject;
}

class RPG : public engine::Component {
 public:
  static constexpr float kThrust = 0.5f;  // newtons along the rocket's +z, every frame

  /// The rigid body on the same object, found before the first frame.
  physics::Rigidbody* rb = nullptr;
  /// Seconds of game time from activation to detonation.
  float fuseTimeAmt = 0.0f;
  /// Game time (seconds) at which the rocket was last activated.
  double startTime = 0.0;
  /// The kit's explosive object on the same object, found before the first frame.
  kit::ExplosiveObject* ExplosiveComponent = nullptr;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
};
