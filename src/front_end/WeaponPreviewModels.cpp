/*
 * Checks the held weapon after each frame's updates and switches models only when it changed; no
 * inventory counts as -1, which hides them all.
 */
#include "front_end/WeaponPreviewModels.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/WeaponInventory.h"

void WeaponPreviewModels::LateUpdate() {
  const int current = inventory ? inventory->currentWeapon() : -1;
  if (current == shown_) return;
  shown_ = current;
  for (int i = 0; i < static_cast<int>(models.size()); ++i)
    if (models[i]) models[i]->SetActive(i == current);
}
