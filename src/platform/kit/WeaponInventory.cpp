/*
 * Turns the player's input into shots, throws, reloads, zooming and weapon changes. Update hands
 * the input to HandleInput, which either starts a selection or goes on to reload, zoom and
 * trigger; Fire then spends a round and passes the weapon to Shoot for rays or to Launch for
 * flying shells. Selecting and reloading are coroutines that last over several frames, and while
 * switching_ or reloading_ is set, Fire, Reload and zooming in refuse. A selection cancels a
 * running reload, and a newer selection overrides an older one.
 */
#include "platform/kit/WeaponInventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/ProjectileImpact.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"

namespace kit {

float WeaponInventory::fieldOfView() const {
  // HandleInput turns zoomed_ on only for a weapon whose zoomFov is above 0, and SelectWeapon
  // clears it before the index changes, so the 0 that means "no zoom" does not reach the camera.
  if (!zoomed_ || currentWeapon_ < 0) return defaultFov;
  return weapons[currentWeapon_].zoomFov;
}

void WeaponInventory::Start() {
  if (!aimFrom)
    if (FpsPlayer* player = gameObject().GetComponentInParent<FpsPlayer>())
      aimFrom = player->transform().Find("MainCamera");
  if (aimFrom) lens_ = aimFrom->gameObject().GetComponent<render::Camera>();
  if (!voice) voice = GetComponent<audio::AudioSource>();
  // Only a selection that has already set the index counts. One still in its first wait leaves -1
  // here, so the first weapon is equipped now and replaced when that wait ends.
  if (currentWeapon_ >= 0) return;  // a selection came before the start
  int first = firstWeapon;
  if (!ValidIndex(first, "first weapon")) first = 0;
  currentWeapon_ = first;
  weapons[first].carried = true;
}

void WeaponInventory::Update() {
  const FpsPlayer* player = gameObject().GetComponentInParent<FpsPlayer>();
  if (player && !player->controllable()) return;
  if (const KitInput* input = gameObject().GetComponentInParent<KitInput>()) HandleInput(*input);
}

void WeaponInventory::LateUpdate() {
  if (!lens_) return;
  // About a tenth of a second to settle, in real time so a paused zoom still settles.
  constexpr float kEasePerSecond = 20.0f;
  // At 60 frames a second this closes a third of the gap per frame: from 60 towards 15 degrees the
  // view goes to 45, then 35. The cap at 1 keeps a frame longer than 0.05 s from overshooting.
  const float ease = std::min(1.0f, engine::Time::unscaledDeltaTime() * kEasePerSecond);
  lens_->fieldOfView += (fieldOfView() - lens_->fieldOfView) * ease;
}

void WeaponInventory::HandleInput(const KitInput& input) {
  const bool numbered[10] = {input.selectWeap0Press, input.selectWeap1Press, input.selectWeap2Press,
                             input.selectWeap3Press, input.selectWeap4Press, input.selectWeap5Press,
                             input.selectWeap6Press, input.selectWeap7Press, input.selectWeap8Press,
                             input.selectWeap9Press};
  int wanted = -1;
  // With several number keys in one frame the highest carried index wins. Indices 10 and 11 have
  // no key here and are reached by stepping to the next weapon.
  for (int i = 0; i < 10; ++i)
    if (numbered[i] && weapons[i].carried && i != currentWeapon_) wanted = i;
  if (wanted < 0 && input.selectNextPress)
    for (int step = 1; step < kWeaponCount; ++step) {
      // Wraps past the end: from 9 it tries 10, 11, 0 and so on, and stops short of the weapon in
      // hand. With nothing equipped it counts from 0.
      const int i = (std::max(0, currentWeapon_) + step) % kWeaponCount;
      if (weapons[i].carried) {
        wanted = i;
        break;
      }
    }
  if (wanted >= 0) {
    StartCoroutine(SelectWeapon(wanted));
    return;
  }
  if (input.reloadPress) Reload();
  // A reload or switch ends the zoom. In toggle mode it then takes a new press to zoom again; in
  // hold mode the zoom returns by itself once canZoom is true and the button is still down.
  const bool canZoom = !reloading_ && !switching_ && current().zoomFov > 0.0f;
  if (input.zoomMode == PressMode::Toggle) {
    if (input.zoomPress && canZoom) zoomed_ = !zoomed_;
  } else {
    zoomed_ = input.zoomDown && canZoom;
  }
  // firePress is the button as held this frame.
  const bool trigger = current().automatic ? input.firePress : (input.firePress && !triggerWasDown_);
  // Stored only after the press test above, which compares this frame with the last; stored
  // earlier, a weapon that is not automatic would never fire.
  triggerWasDown_ = input.firePress;
  if (trigger) Fire();
}

bool WeaponInventory::ValidIndex(int index, const char* what) const {
  if (index >= 0 && index < kWeaponCount) return true;
  engine::Debug::LogWarning(std::string("Ignored ") + what + " " + std::to_string(index) +
                            ": weapon indices run from 0 to " + std::to_string(kWeaponCount - 1));
  return false;
}

engine::Routine WeaponInventory::SelectWeapon(int index, bool offhandThrow, bool instant) {
  if (!ValidIndex(index, "weapon")) co_return;
  if (offhandThrow) {
    Weapon& thrown = weapons[index];
    if (thrown.kind != WeaponKind::Thrown || switching_ || reloading_) co_return;
    if (thrown.bulletsLeft <= 0 && thrown.ammo <= 0) co_return;
    // With no round loaded, one comes straight from the reserve without a reload wait.
    if (thrown.bulletsLeft <= 0) {
      --thrown.ammo;
      thrown.bulletsLeft = 1;
    }
    --thrown.bulletsLeft;
    Launch(thrown, gameObject().GetComponentInParent<FpsPlayer>() != nullptr);
    Sound(thrown.shotSound.c_str());
    co_return;
  }
  const unsigned mine = ++selection_;
  // The reload must stop before the index changes, since Reloading fills whatever current() is
  // after its wait. A stopped routine does not reach its last lines, so its flag and handle are
  // reset here.
  if (reload_) StopCoroutine(reload_);
  reload_ = {};
  reloading_ = false;
  zoomed_ = false;
  switching_ = !instant;
  if (!instant) co_await engine::WaitForSeconds(switchTime * 0.5f);
  // A newer selection has raised selection_ during the wait. It now owns switching_, so this one
  // leaves without touching anything.
  if (mine != selection_) co_return;
  currentWeapon_ = index;
  weapons[index].carried = true;
  if (!instant) co_await engine::WaitForSeconds(switchTime * 0.5f);
  if (mine == selection_) switching_ = false;
}

bool WeaponInventory::Fire() {
  if (currentWeapon_ < 0 || switching_ || reloading_ || engine::Time::time() < nextShotTime_) return false;
  Weapon& weapon = current();
  if (weapon.kind != WeaponKind::Melee) {
    if (weapon.bulletsLeft <= 0) {
      // Reload refuses when the reserve is empty, and only then does the trigger click; otherwise
      // the pull has started a reload.
      Reload();
      if (!reloading_) ClickEmpty();
      return false;
    }
    --weapon.bulletsLeft;
  }
  // At 4 shots a second the next is 0.25 s away. The time belongs to the inventory, not to the
  // weapon, so changing weapons does not shorten the wait after a slow one.
  nextShotTime_ = engine::Time::time() + (weapon.fireRate > 0.0f ? 1.0 / weapon.fireRate : 0.0);
  const bool byPlayer = gameObject().GetComponentInParent<FpsPlayer>() != nullptr;
  if (weapon.kind == WeaponKind::Rocket || weapon.kind == WeaponKind::Thrown)
    Launch(weapon, byPlayer);
  else
    Shoot(weapon, byPlayer);
  ShowFiring(weapon);
  // A throw that empties the magazine brings up the next one at once, without waiting for another
  // trigger pull.
  if (weapon.kind == WeaponKind::Thrown && weapon.bulletsLeft <= 0) Reload();
  return true;
}

void WeaponInventory::ShowFiring(const Weapon& weapon) {
  Sound(weapon.shotSound.c_str());
  if (FpsLook* look = gameObject().GetComponentInParent<FpsLook>()) look->Kick(weapon.kick);
  if (weapon.kind != WeaponKind::Bullet && weapon.kind != WeaponKind::Rocket) return;
  if (muzzleFlash && muzzleFlash->gameObject().activeInHierarchy()) muzzleFlash->Play();
  if (muzzleLight) muzzleLight->Flash();
}

void WeaponInventory::Sound(const char* clip, float volumeScale) {
  if (voice && *clip && voice->isActiveAndEnabled()) voice->PlayOneShot(audio::Clips::Get(clip), volumeScale);
}

void WeaponInventory::ClickEmpty() {
  // An automatic weapon calls Fire on each frame the trigger is held, and an empty one does not
  // move nextShotTime_, so the click needs a timer of its own.
  if (engine::Time::time() < nextEmptyClick_) return;
  constexpr double kClickInterval = 0.25;
  nextEmptyClick_ = engine::Time::time() + kClickInterval;
  Sound("dry_fire");
}

void WeaponInventory::Shoot(Weapon& weapon, bool byPlayer) {
  const engine::Transform& aim = aimFrom ? *aimFrom : transform();
  const glm::vec3 origin = aim.position(), forward = aim.forward(), right = aim.right(), up = aim.up();
  const physics::LayerMask mask = AllBut(aim.gameObject().layer);
  const float spread = glm::radians(weapon.spread * (zoomed_ ? 0.25f : 1.0f));
  // At least one ray leaves even if pellets is 0. Each pellet deals the full damage on its own, at
  // any distance within range: eight pellets of 12 can add up to 96.
  for (int pellet = 0; pellet < std::max(1, weapon.pellets); ++pellet) {
    // Uniform over the cone's disc.
    const float angle = spread * std::sqrt(engine::Random::value());
    const float around = engine::Random::Range(0.0f, 6.2831853f);
    // An offset of tan(angle) at distance 1 tilts the ray by exactly that angle. At 6 degrees a
    // pellet lands at most about 1.05 m off centre at 10 m.
    const glm::vec3 dir =
        glm::normalize(forward + (right * std::cos(around) + up * std::sin(around)) * std::tan(angle));
    auto hit = physics::Physics::Raycast(scene(), origin, dir, weapon.range, mask);
    if (!hit) continue;
    if (Damageable* target = DamageableOf(*hit->collider))
      target->ApplyDamage({weapon.damage, byPlayer, hit->point, dir});
  }
}

void WeaponInventory::LaunchGameRocket(const Weapon& weapon, bool byPlayer) {
  const engine::Transform& aim = aimFrom ? *aimFrom : transform();
  engine::GameObject* rocket =
      scene().Instantiate(rocketPrefab, aim.position() + aim.forward() * 0.8f, aim.rotation());
  if (auto* body = rocket->GetComponent<physics::Rigidbody>()) body->SetVelocity(aim.forward() * rocketSpeed);
  if (auto* explosive = rocket->GetComponent<ExplosiveObject>()) {
    explosive->blastDamage = weapon.damage;
    explosive->shooter = ShooterObject();
  }
  if (auto* impact = rocket->GetComponent<ProjectileImpact>()) {
    impact->hitMask = AllBut(aim.gameObject().layer);
    impact->byPlayer = byPlayer;
  }
}

// The body the shots come from: the player (or whoever carries the inventory).
engine::GameObject* WeaponInventory::ShooterObject() {
  if (FpsPlayer* player = gameObject().GetComponentInParent<FpsPlayer>()) return &player->gameObject();
  return &gameObject();
}

void WeaponInventory::Launch(const Weapon& weapon, bool byPlayer) {
  const bool rocket = weapon.kind == WeaponKind::Rocket;
  if (rocket && rocketPrefab.build) {
    LaunchGameRocket(weapon, byPlayer);
    return;
  }
  const engine::Transform& aim = aimFrom ? *aimFrom : transform();
  engine::GameObject* shell = scene().CreateObject(rocket ? "Rocket" : "Grenade");
  shell->transform().SetPosition(aim.position() + aim.forward() * 0.8f);
  shell->transform().SetRotation(aim.rotation());
  auto* explosive = shell->AddComponent<ExplosiveObject>();
  explosive->hitPoints = 1.0f;
  explosive->blastDamage = weapon.damage;
  explosive->blastRadius = rocket ? 5.0f : 7.0f;
  explosive->shooter = ShooterObject();
  auto* flight = shell->AddComponent<Projectile>();
  // The kit's rocket flies level with the aim for up to 3 s, about 120 m; rocketSpeed applies only
  // to the game's own rocket. The grenade gets an upward push in world space and waits for its
  // fuse instead of bursting on impact.
  flight->velocity = rocket ? aim.forward() * 40.0f : aim.forward() * 14.0f + glm::vec3(0, 4.0f, 0);
  flight->gravityScale = rocket ? 0.0f : 1.0f;
  flight->fuseTime = rocket ? 3.0f : 2.5f;
  flight->detonateOnImpact = rocket;
  flight->hitMask = AllBut(aim.gameObject().layer);
  flight->byPlayer = byPlayer;
}

void WeaponInventory::Reload() {
  const Weapon& weapon = current();
  if (reloading_ || switching_ || weapon.kind == WeaponKind::Melee) return;
  if (weapon.bulletsLeft >= weapon.magazineSize || weapon.ammo <= 0) return;
  reload_ = StartCoroutine(Reloading());
}

engine::Routine WeaponInventory::Reloading() {
  reloading_ = true;
  zoomed_ = false;
  Sound("reload");
  // Rounds move only after the wait, so a reload cut short by a selection costs nothing, and
  // reserve rounds gained meanwhile still count.
  co_await engine::WaitForSeconds(current().reloadTime);
  Weapon& weapon = current();
  // A magazine of 12 holding 5, with 4 in reserve, takes 4 and ends at 9 and 0. The inner max
  // keeps the clamp's upper bound from falling below its lower one.
  const int take = std::clamp(weapon.magazineSize - weapon.bulletsLeft, 0, std::max(0, weapon.ammo));
  weapon.bulletsLeft += take;
  weapon.ammo -= take;
  reloading_ = false;
  reload_ = {};
}

void WeaponInventory::GiveWeapon(int index, int rounds) {
  if (!ValidIndex(index, "weapon")) return;
  weapons[index].carried = true;
  AddAmmo(index, rounds);
}

void WeaponInventory::AddAmmo(int index, int rounds) {
  if (!ValidIndex(index, "ammunition for weapon") || rounds <= 0) return;
  Weapon& weapon = weapons[index];
  // A reserve already above maxAmmo is kept, not cut down. Otherwise it stops at the maximum: 110
  // plus 30 with a maximum of 120 gives 120.
  weapon.ammo = std::clamp(weapon.ammo + rounds, 0, std::max(weapon.ammo, weapon.maxAmmo));
}

}  // namespace kit
