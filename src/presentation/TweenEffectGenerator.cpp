#include "presentation/TweenEffectGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

void TweenEffectGenerator::Start() {
  if (!target) target = &gameObject();
  // The sound goes with the first slot's effect; a slot left empty (or holding a number that names no
  // effect) brings none.
  if (StartEffect(effectType1) && GetComponent<audio::AudioSource>()) StartCoroutine(PlaySoundAfterDelay());
  StartEffect(effectType2);
  StartEffect(effectType3);
}

bool TweenEffectGenerator::StartEffect(TweenEffect kind) {
  using tween::Hash;
  using tween::Tween;
  switch (kind) {
    case TweenEffect::MoveTo:
      Tween::MoveTo(target,
                    Hash("position", movePosition, "time", time, "easeType", easeType, "loopType", looptype,
                         "delay", delay, "isLocal", isLocal, "ignoreTimeScale", ignoreTimeScale));
      return true;
    case TweenEffect::RotateTo:
      Tween::RotateTo(
          target, Hash(angle, angleRotation, "time", time, "speed", speed, "easeType", easeType, "loopType",
                       looptype, "delay", delay, "isLocal", isLocal, "ignoreTimeScale", ignoreTimeScale));
      return true;
    case TweenEffect::ScaleTo:
      Tween::ScaleTo(target,
                     Hash("scale", scaleVector, "time", time, "easeType", easeType, "loopType", looptype,
                          "delay", delay, "isLocal", isLocal, "ignoreTimeScale", ignoreTimeScale));
      return true;
    case TweenEffect::None:
      break;
  }
  return false;
}

engine::Routine TweenEffectGenerator::PlaySoundAfterDelay() {
  // Game time, like the tween it goes with, so the sound lands on the same beat.
  co_await engine::WaitForSeconds(std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f);
  if (auto* sound = GetComponent<audio::AudioSource>()) sound->Play();
}
