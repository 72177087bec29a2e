#pragma once
// A rocket moved by its rigid body that goes off where it strikes. Before every physics step it
// sweeps its sphere along the step the body is about to take; on a hit it moves to the contact
// point and sets off the explosive object on its own object there. Sweeping ahead, rather than
// waiting for the bodies to touch, keeps a fast rocket from passing through a robot or the ground
// between two steps. Its fuse, if any, stays the longest flight. It arms only once it has flown
// its arming distance: one that strikes something sooner breaks up without going off, so a
// rocket fired into a wall at the shooter's face does not blow up in it.
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"

namespace kit {

class ProjectileImpact : public engine::Component {
 public:
  /// Metres; the rocket's collider.
  float radius = 0.15f;
  /// Layers it can strike; the rocket's own layer and the shooter's are left out.
  physics::LayerMask hitMask = physics::kAllLayers;
  /// The shooter was the player.
  bool byPlayer = false;
  /// Metres of flight from where it was launched before a strike sets it off.
  float armingDistance = 1.0f;

 protected:
  void FixedUpdate() override;

 private:
  bool launched_ = false;
  glm::vec3 launchPoint_{0.0f};
};

}  // namespace kit
