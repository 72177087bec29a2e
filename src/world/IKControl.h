#pragma once
// Pins a character's left hand to a target (a weapon's grip) during the animator's IK pass while
// switched on. The target field keeps its authored name, rightHandObj, though the left hand follows it.
#include "platform/engine/Component.h"

namespace anim {
class Animator;
}

class IKControl : public engine::Component {
 public:
  /// The animator on the same object, found before the first frame.
  anim::Animator* animator = nullptr;
  bool ikActive = false;
  /// Where the left hand goes; may be empty.
  engine::Transform* rightHandObj = nullptr;

 protected:
  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

 public:
  /// Bound to animation events: switches the hand pinning on or off.
  void IKActive(bool flag) { ikActive = flag; }
};
