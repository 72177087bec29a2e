/*
 * Builds the table of weapons an inventory starts with, one row per weapon index. A local helper
 * turns each row of plain values into a Weapon with a full magazine that is not yet carried;
 * WeaponInventory marks weapons carried later, when they are equipped or given.
 */
#include "platform/kit/Weapon.h"

namespace kit {

WeaponTable DefaultWeaponTable() {
  auto make = [](std::string name, WeaponKind kind, float damage, float rate, bool automatic, int magazine,
                 int ammo, int maxAmmo, float spread, int pellets, float range, float zoomFov, float reload,
                 float kick, std::string shotSound) {
    // The values fill Weapon's fields in the order they are declared, so a field added or moved
    // there must be matched here. magazine appears twice, for magazineSize and then bulletsLeft;
    // the false is carried.
    return Weapon{std::move(name),
                  kind,
                  damage,
                  rate,
                  automatic,
                  magazine,
                  magazine,
                  ammo,
                  maxAmmo,
                  spread,
                  pellets,
                  range,
                  zoomFov,
                  reload,
                  kick,
                  false,
                  std::move(shotSound)};
  };
  using K = WeaponKind;
  // A row's position is its weapon index, so the rocket launcher must stay at 6 and the grenade at
  // 11 to match the constants. A row left out would still compile, shifting the later ones down
  // and leaving a default Weapon at the end.
  return {
      make("Combat Knife", K::Melee, 35, 2.0f, false, 0, 0, 0, 0.0f, 1, 2.0f, 0, 0.0f, 0.0f, "melee_whoosh"),
      make("Pistol", K::Bullet, 18, 4.0f, false, 12, 60, 120, 1.5f, 1, 100, 0, 1.2f, 1.2f, "shot_pistol"),
      make("Submachine Gun", K::Bullet, 14, 12.0f, true, 30, 150, 300, 3.0f, 1, 80, 0, 1.6f, 0.6f,
           "shot_minigun"),
      make("Shotgun", K::Bullet, 12, 1.2f, false, 8, 40, 80, 6.0f, 8, 30, 0, 2.2f, 3.0f, "shot_shotgun"),
      make("Assault Rifle", K::Bullet, 22, 9.0f, true, 30, 180, 360, 2.0f, 1, 150, 40, 2.0f, 0.8f,
           "shot_rifle"),
      make("Battle Rifle", K::Bullet, 34, 6.0f, true, 20, 120, 240, 1.5f, 1, 180, 35, 2.3f, 1.3f,
           "shot_rifle"),
      make("Rocket Launcher", K::Rocket, 150, 0.8f, false, 1, 8, 16, 0.5f, 1, 200, 0, 2.5f, 4.0f,
           "shot_rocket"),
      make("Carbine", K::Bullet, 20, 8.0f, true, 30, 120, 240, 2.5f, 1, 120, 45, 1.8f, 0.7f, "shot_rifle"),
      make("Sniper Rifle", K::Bullet, 90, 1.0f, false, 5, 30, 60, 3.0f, 1, 400, 15, 2.8f, 3.5f,
           "shot_sniper"),
      make("Heavy Sniper Rifle", K::Bullet, 140, 0.7f, false, 5, 25, 50, 3.0f, 1, 500, 10, 3.2f, 4.5f,
           "shot_sniper"),
      make("Minigun", K::Bullet, 16, 20.0f, true, 200, 600, 1200, 4.0f, 1, 120, 0, 4.0f, 0.35f,
           "shot_minigun"),
      make("Grenade", K::Thrown, 120, 1.0f, false, 1, 3, 6, 0.0f, 1, 25, 0, 0.8f, 0.0f, "melee_whoosh"),
  };
}

}  // namespace kit
