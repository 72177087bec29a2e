/*
 * Showing the stage swaps other objects for the overlay and starts a real-time wait that ends in
 * Continue, which over_ limits to one hand-over per showing.
 */
#include "presentation/CutSceneStage.h"

#include "platform/engine/GameObject.h"

void CutSceneStage::OnEnable() {
  over_ = false;
  for (engine::GameObject* hidden : hiddenWhileShown)
    if (hidden) hidden->SetActive(false);
  if (overlay) overlay->SetActive(true);
  StartCoroutine(FollowOn());
}

void CutSceneStage::Continue() {
  if (over_) return;
  over_ = true;
  if (overlay) overlay->SetActive(false);
  if (followedBy) followedBy->SetActive(true);
}

engine::Routine CutSceneStage::FollowOn() {
  co_await engine::WaitForSecondsRealtime(kDialogAfter);
  Continue();
}
