/*
 * Each activation starts a chain of two coroutines, the first launching the second, so the voice
 * comes 3 s in.
 */
#include "presentation/FinalCutScene.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

void FinalCutScene::OnEnable() { StartCoroutine(RaiseLayer()); }

engine::Routine FinalCutScene::RaiseLayer() {
  co_await engine::WaitForSecondsRealtime(kLayerAfter);
  // Layers count from 0; without an animator the voice still follows.
  if (auto* animator = GetComponent<anim::Animator>()) animator->SetLayerWeight(1, 1.0f);
  StartCoroutine(EnableVoice());
}

engine::Routine FinalCutScene::EnableVoice() {
  co_await engine::WaitForSecondsRealtime(kVoiceAfter);
  if (goodluck) goodluck->SetEnabled(true);
}
