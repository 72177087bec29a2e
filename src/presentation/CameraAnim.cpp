#include "presentation/CameraAnim.h"

#include "platform/engine/Time.h"
#include "presentation/Glide.h"
#include "presentation/SpaceShipController.h"

void CameraAnim::Update() {
  if (!trans1) return;
  const float d = GlideToward(transform(), *trans1, speed, engine::Time::deltaTime());
  // Exactly 1 unit counts as arrived here; the ship needs to be strictly closer to land.
  if (d <= 1.0f && !IsAnimationComplete && spaceShip) {
    IsAnimationComplete = true;
    if (PlayerRobotCutScene) PlayerRobotCutScene->SetActive(true);
    Invoke(&CameraAnim::Hide, kHandOverAfter);
  }
}

void CameraAnim::Hide() {
  if (spaceShip) spaceShip->StartLevel();
}
