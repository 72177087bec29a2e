#pragma once
// The player's weapons: the table indexed 0 to 11, the weapon in hand and its rounds, and firing,
// reloading, zooming and switching as the input asks.
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Weapon.h"

namespace audio {
class AudioSource;
}  // namespace audio

namespace render {
class Camera;
class ParticleSystem;
class PointLight;
}  // namespace render

namespace kit {

class KitInput;

class WeaponInventory : public engine::Component {
 public:
  WeaponTable weapons = DefaultWeaponTable();
  /// Equipped when the inventory starts, unless a selection came first.
  int firstWeapon = 1;
  /// Seconds to put one weapon away and raise the next.
  float switchTime = 0.4f;
  /// Field of view when not zoomed, degrees.
  float defaultFov = 60.0f;
  /// Where shots start and point; the player's "MainCamera" when left empty.
  engine::Transform* aimFrom = nullptr;
  /// The rocket the rocket weapon fires, when the game supplies one: it leaves the muzzle along
  /// the aim with `rocketSpeed` given to its Rigidbody, and its ExplosiveObject takes the weapon's
  /// damage and knows its shooter; a ProjectileImpact on it skips the shooter and carries
  /// whether the player fired.
  /// Empty: the kit's own rocket, which flies straight and bursts on impact.
  engine::Prefab rocketPrefab;
  /// Muzzle speed of the rocket, metres per second.
  float rocketSpeed = 40.0f;
  /// The flash at the muzzle of the weapon in hand and its brief light, set off by every round
  /// and rocket fired (not by the knife or a throw); the game puts them on the weapon's model.
  /// Each shot also kicks the player's look by the weapon's kick.
  render::ParticleSystem* muzzleFlash = nullptr;
  render::PointLight* muzzleLight = nullptr;
  /// Sounds the weapon in hand: each shot, swing and throw, a reload, and the click of a trigger
  /// pulled with nothing left to fire. The source on the inventory's object when left empty.
  audio::AudioSource* voice = nullptr;

  /// Index of the weapon in hand; -1 before the first is equipped.
  int currentWeapon() const { return currentWeapon_; }
  /// The weapon in hand (the melee row before any is equipped).
  Weapon& current() { return weapons[currentWeapon_ < 0 ? 0 : currentWeapon_]; }
  bool reloading() const { return reloading_; }
  bool switching() const { return switching_; }
  bool zoomed() const { return zoomed_; }
  float fieldOfView() const;

 protected:
  void Start() override;
  void Update() override;
  /// The aim's camera eases to fieldOfView(), so the zoom narrows what the player sees.
  void LateUpdate() override;

 public:
  /// Puts the weapon at `index` in hand (and marks it carried), taking switchTime unless `instant`.
  /// With `offhandThrow` the weapon at `index` must be the thrown one: one is thrown and the
  /// weapon in hand stays. Indices outside 0..11 are ignored with a log line.
  engine::Routine SelectWeapon(int index, bool offhandThrow = false, bool instant = false);
  /// Fires the weapon in hand once if it is ready; false when it could not.
  bool Fire();
  /// Refills the magazine from the reserve after the weapon's reload time.
  void Reload();
  /// Marks the weapon carried and adds reserve rounds (up to its maximum).
  void GiveWeapon(int index, int rounds);
  void AddAmmo(int index, int rounds);

 private:
  engine::Routine Reloading();
  void HandleInput(const KitInput& input);
  void Shoot(Weapon& weapon, bool byPlayer);
  void Launch(const Weapon& weapon, bool byPlayer);
  void LaunchGameRocket(const Weapon& weapon, bool byPlayer);
  engine::GameObject* ShooterObject();
  void ShowFiring(const Weapon& weapon);
  void Sound(const char* clip, float volumeScale = 1.0f);
  void ClickEmpty();
  bool ValidIndex(int index, const char* what) const;
  render::Camera* lens_ = nullptr;  // the camera at aimFrom, when it has one
  int currentWeapon_ = -1;
  bool reloading_ = false;
  bool switching_ = false;
  bool zoomed_ = false;
  bool triggerWasDown_ = false;
  double nextShotTime_ = 0.0;
  double nextEmptyClick_ = 0.0;  // an empty trigger held down clicks a few times a second
  unsigned selection_ = 0;       // bumped by each selection; an older one still waiting gives up
  engine::RoutineHandle reload_;
};

}  // namespace kit
