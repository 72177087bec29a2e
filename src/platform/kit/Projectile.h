#pragma once
// A rocket or grenade in flight: it moves by rays each frame, and when its fuse runs out (or, if
// asked, when it strikes something) it sets off the explosive object on its own object. A strike
// within the arming distance of the launch breaks it up without a blast.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"

namespace kit {

class Projectile : public engine::Component {
 public:
  /// Metres per second, world space.
  glm::vec3 velocity{0.0f};
  /// 0 flies straight (rockets), 1 falls like a thrown grenade.
  float gravityScale = 0.0f;
  /// Seconds of game time from launch to detonation.
  float fuseTime = 3.0f;
  /// Rockets go off on contact; grenades stop where they land and wait for the fuse.
  bool detonateOnImpact = true;
  /// Layers it can strike (the shooter's own is left out).
  physics::LayerMask hitMask = physics::kAllLayers;
  /// The shooter was the player.
  bool byPlayer = false;
  /// Metres of flight before a strike sets it off.
  float armingDistance = 1.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Detonate();
  double launchTime_ = 0.0;
  float travelled_ = 0.0f;
  bool landed_ = false;
};

}  // namespace kit
