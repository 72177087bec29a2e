#pragma once
// One row of the weapon table: what the weapon does and the rounds it holds now.
#include <array>
#include <string>

namespace kit {

enum class WeaponKind {
  Melee,   // a short ray, no ammunition
  Bullet,  // rays from the camera, one per pellet
  Rocket,  // a rocket whose fuse or impact sets off its explosive
  Thrown,  // a grenade on a ballistic arc with a fuse
};

struct Weapon {
  std::string name;
  WeaponKind kind = WeaponKind::Bullet;
  /// Hit points per pellet (for rockets and grenades, at the blast's centre).
  float damage = 20.0f;
  /// Shots per second.
  float fireRate = 5.0f;
  /// Fires while the trigger is held; otherwise once per press.
  bool automatic = false;
  /// Rounds per magazine; 0 for melee.
  int magazineSize = 10;
  /// Rounds in the magazine now.
  int bulletsLeft = 10;
  /// Reserve rounds outside the magazine now, and the most it holds.
  int ammo = 60;
  int maxAmmo = 240;
  /// Half-angle of the shot cone in degrees from the hip (a quarter of it while zoomed).
  float spread = 1.0f;
  int pellets = 1;
  /// Metres.
  float range = 150.0f;
  /// Field of view while zoomed, degrees; 0 means the weapon has no zoom.
  float zoomFov = 0.0f;
  /// Seconds.
  float reloadTime = 1.5f;
  /// Degrees the view jumps up per shot; it settles back by itself.
  float kick = 1.0f;
  /// In the player's hands or pockets.
  bool carried = false;
  /// The clip each shot (or swing, or throw) makes: a name in the game's clip library.
  std::string shotSound;
};

/// Weapon indices: 0 melee, 1 to 7 the store's weapons, 8 and 9 sniper rifles, 10 a minigun,
/// 11 a thrown weapon.
constexpr int kWeaponCount = 12;
constexpr int kRocketLauncher = 6;
constexpr int kThrownWeapon = 11;
using WeaponTable = std::array<Weapon, kWeaponCount>;

WeaponTable DefaultWeaponTable();

}  // namespace kit
