/*
 * Writes the left hand's goal and weights into the animator during its IK pass.
 */
#include "world/IKControl.h"

#include "platform/anim/Animator.h"

void IKControl::Start() { animator = GetComponent<anim::Animator>(); }

void IKControl::OnAnimatorIK(int) {
  if (!animator) return;
  constexpr auto hand = anim::AvatarIKGoal::LeftHand;
  // Weights persist in the animator between passes, so switching off has to write zeros; merely
  // returning would leave the hand pinned.
  if (!ikActive) {
    animator->SetIKPositionWeight(hand, 0.0f);
    animator->SetIKRotationWeight(hand, 0.0f);
    animator->SetLookAtWeight(0.0f);
    return;
  }
  // Switched on without a target: the weights stay as they were.
  if (!rightHandObj) return;
  animator->SetIKPositionWeight(hand, 1.0f);
  animator->SetIKRotationWeight(hand, 1.0f);
  animator->SetIKPosition(hand, rightHandObj->position());
  animator->SetIKRotation(hand, rightHandObj->rotation());
}
