#include "presentation/VictoryAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/kit/WeaponInventory.h"

void VictoryAnimation::Start() {
  for (engine::GameObject* model : Weapons)
    if (model) model->SetActive(false);

  const int w = weapon ? weapon->currentWeapon() : -1;
  // A weapon without a model (none in hand, or past the list) leaves the robot's hands empty.
  if (w >= 0 && static_cast<size_t>(w) < Weapons.size() && Weapons[w]) Weapons[w]->SetActive(true);

  if (!VictoryRobot) return;
  if (auto* animator = VictoryRobot->GetComponent<anim::Animator>())
    animator->runtimeAnimatorController = (w == 8 || w == 9) ? Sniper : (w == 10 ? MiniGun : Rifle);
}
