#pragma once
// Starts up to three tweens (move, rotate, scale) on an object once, with shared timing, easing and
// looping, and plays the object's sound with the first of them.
#include <glm/vec3.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "presentation/TweenEffect.h"

class TweenEffectGenerator : public engine::Component {
 public:
  /// What is tweened; empty: this object (and it is stored here).
  engine::GameObject* target = nullptr;
  TweenEffect effectType1 = TweenEffect::None;
  TweenEffect effectType2 = TweenEffect::None;
  TweenEffect effectType3 = TweenEffect::None;
  /// Destination of a move, metres.
  glm::vec3 movePosition{0.0f};
  /// Destination local scale of a scale.
  glm::vec3 scaleVector{0.0f};
  /// The tween key the rotation value goes under ("z" turns about z only, "rotation" about z too).
  std::string angle;
  /// The rotation value, degrees.
  float angleRotation = 0.0f;
  /// Degrees per second of a rotation; when above 0 it times the rotation instead of `time`.
  float speed = 0.0f;
  /// Seconds from start to end of each tween.
  float time = 0.0f;
  /// Seconds before the tweens (and the sound) begin.
  float delay = 0.0f;
  tween::LoopType looptype = tween::LoopType::None;
  tween::EaseType easeType = tween::EaseType::Linear;
  /// Moves and rotations in the parent's space rather than the world's.
  bool isLocal = false;
  /// Runs in real time, unaffected by the game's time scale (a display shown while time is frozen).
  bool ignoreTimeScale = false;

 protected:
  void Start() override;

 private:
  /// False when `kind` names no effect.
  bool StartEffect(TweenEffect kind);
  engine::Routine PlaySoundAfterDelay();
};
