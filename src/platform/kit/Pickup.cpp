#include "platform/kit/Pickup.h"

#include <string>

#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Damage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"

namespace kit {

void Pickup::Use(FpsPlayer& player) {
  if (used_) return;
  KitHooks* hooks = HooksOf(scene());
  WeaponInventory* inventory = player.GetComponentInChildren<WeaponInventory>();
  switch (kind) {
    case PickupKind::Health:
      if (hooks && hooks->setHealthButtonVisible) hooks->setHealthButtonVisible(false);
      if (hooks && hooks->showHealthIncreasedMsg) hooks->showHealthIncreasedMsg();
      player.Heal(healthAmount);
      break;
    case PickupKind::Weapon:
      if (hooks && hooks->setPickUpButtonVisible) hooks->setPickUpButtonVisible(false);
      // Without an inventory the pickup stays unused and in place; health needs none.
      if (!inventory) return;
      if (weaponIndex < 0 || weaponIndex >= kWeaponCount) {
        engine::Debug::LogWarning("Weapon pickup '" + gameObject().name() + "' holds weapon " +
                                  std::to_string(weaponIndex) + ", which does not exist; ignored");
        return;
      }
      inventory->GiveWeapon(weaponIndex, rounds);
      // Started on the inventory, not on this pickup, which is switched off and destroyed below.
      inventory->StartCoroutine(inventory->SelectWeapon(weaponIndex));
      break;
    case PickupKind::Ammunition:
      if (hooks && hooks->setPickUpButtonVisible) hooks->setPickUpButtonVisible(false);
      if (!inventory) return;
      // A negative index means the weapon in hand; if currentWeapon() is negative too, the rounds
      // go to weapon 0.
      inventory->AddAmmo(weaponIndex < 0 ? std::max(0, inventory->currentWeapon()) : weaponIndex, rounds);
      break;
  }
  used_ = true;
  audio::PlayClipAt(scene(), audio::Clips::Get("reload"), transform().position());
  gameObject().SetActive(false);
  scene().Destroy(&gameObject());
}

void PickupUser::Update() {
  FpsPlayer* player = gameObject().GetComponentInParent<FpsPlayer>();
  if (!player) return;
  const engine::Transform* eye = player->transform().Find("MainCamera");
  if (!eye) eye = &player->transform();
  // The aim passes through the triggers of other things (a zone that sets off a blast, say) to
  // the nearest pickup; a solid in front of the pickup hides it.
  Pickup* pickup = nullptr;
  if (player->controllable())
    for (const physics::RaycastHit& hit :
         physics::Physics::RaycastAll(scene(), eye->position(), eye->forward(), useDistance,
                                      AllBut(player->gameObject().layer), true)) {
      pickup = hit.collider->gameObject().GetComponentInParent<Pickup>();
      if (pickup || !hit.collider->isTrigger) break;
    }
  aimed_ = pickup;
  PickupKind kind = pickup ? pickup->kind : PickupKind::Health;
  ShowButtons(pickup ? &kind : nullptr);
  const KitInput* input = player->input();
  if (pickup && input && input->usePress) {
    pickup->Use(*player);
    if (pickup->used()) {
      aimed_.Reset();
      shown_ = -1;  // the pickup hid its own button
    }
  }
}

// Calls the hooks only when what the aim rests on changes kind.
void PickupUser::ShowButtons(PickupKind* kind) {
  const int now = kind ? static_cast<int>(*kind) : -1;
  if (now == shown_) return;
  shown_ = now;
  KitHooks* hooks = HooksOf(scene());
  if (!hooks) return;
  // Weapons and ammunition share the pick-up button; on a touch screen it is the only way to take them.
  if (hooks->setPickUpButtonVisible) hooks->setPickUpButtonVisible(kind && *kind != PickupKind::Health);
  if (hooks->setHealthButtonVisible) hooks->setHealthButtonVisible(kind && *kind == PickupKind::Health);
}

}  // namespace kit
