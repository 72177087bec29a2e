/*
 * Assembles the player and the robots from components and named child objects. The player is built
 * straight onto a given root, while a robot comes as a prefab whose function fills a root when it
 * is run. Other kit code finds the children by name, so renaming one breaks that lookup:
 * PickupUser looks for "MainCamera" and RobotController for "Muzzle".
 */
#include "platform/kit/Prefabs.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundAt.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsWalker.h"
#include "platform/kit/Pickup.h"
#include "platform/kit/RobotController.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"

namespace kit {

// The values follow the field order of RobotKind, so a field inserted there shifts them. If every
// shot struck, a Trooper would deal 4 hit points a second and a Brute 9 / 1.6, about 5.6.
RobotKind RobotKind::Trooper() { return {"Trooper", 100.0f, 3.5f, 4.0f, 1.0f, 4.0f, 14.0f, 1.0f}; }
RobotKind RobotKind::Brute() { return {"Brute", 260.0f, 2.2f, 9.0f, 1.6f, 3.0f, 10.0f, 1.25f}; }

void BuildPlayer(engine::GameObject& root) {
  engine::Scene& scene = root.scene();
  root.tag = "Player";
  root.layer = kPlayerLayer;
  engine::GameObject* eye = scene.CreateObject("MainCamera", &root.transform());
  eye->layer = kPlayerLayer;
  root.AddComponent<physics::CapsuleCollider>();
  root.AddComponent<FpsPlayer>();
  // Look pitch turns the same transform the weapons aim from, so shots follow the view up and
  // down.
  root.AddComponent<FpsLook>()->pitchTransform = &eye->transform();
  root.AddComponent<FpsWalker>();
  // The weapons' sounds, where the player stands; held with the world while the game pauses.
  auto* voice = root.AddComponent<audio::AudioSource>();
  voice->playOnAwake = false;
  voice->attenuation = audio::kWorldSound;
  root.AddComponent<WeaponInventory>()->aimFrom = &eye->transform();
  root.AddComponent<PickupUser>();
}

namespace {

// Makes one hit zone as a child of the robot and returns its collider, so that the caller can set
// the size or radius, which differs by shape.
template <class Shape>
Shape* AddPart(engine::GameObject& robot, const char* name, glm::vec3 at, BodyRegion region,
               float multiplier) {
  engine::GameObject* part = robot.scene().CreateObject(name, &robot.transform());
  part->layer = kEnemyLayer;
  part->transform().SetLocalPosition(at);
  auto* hit = part->AddComponent<BodyPart>();
  hit->region = region;
  hit->damageMultiplier = multiplier;
  return part->AddComponent<Shape>();
}

}  // namespace

engine::Prefab RobotPrefab(const RobotKind& kind) {
  // The kind is captured by value, so the prefab does not depend on the caller's object staying
  // alive.
  return {kind.name, [kind](engine::GameObject& root) {
            const float s = kind.bodyScale;
            root.tag = "Enemy";
            root.layer = kEnemyLayer;
            // At scale 1 the parts stack without gaps: legs from 0 to 0.9 m, body from 0.9 to 1.6,
            // head from 1.6 to 2.0. Centres and sizes take the same factor, so a Brute at 1.25
            // stands 2.5 m tall.
            AddPart<physics::BoxCollider>(root, "Legs", {0, 0.45f * s, 0}, BodyRegion::Limb, 0.6f)->size =
                glm::vec3(0.6f, 0.9f, 0.4f) * s;
            AddPart<physics::BoxCollider>(root, "Body", {0, 1.25f * s, 0}, BodyRegion::Torso, 1.0f)->size =
                glm::vec3(0.7f, 0.7f, 0.45f) * s;
            AddPart<physics::SphereCollider>(root, "Head", {0, 1.8f * s, 0}, BodyRegion::Head, 2.5f)->radius =
                0.2f * s;
            engine::GameObject* muzzle = root.scene().CreateObject("Muzzle", &root.transform());
            muzzle->transform().SetLocalPosition(glm::vec3(0.35f, 1.3f, 0.5f) * s);
            auto* voice = root.AddComponent<audio::AudioSource>();
            voice->playOnAwake = false;
            voice->attenuation = audio::kWorldSound;
            auto* enemy = root.AddComponent<Enemy>();
            enemy->hitPoints = kind.hitPoints;
            // Fields not set here, such as engageDistance, keep the controller's defaults for both
            // kinds.
            auto* brain = root.AddComponent<RobotController>();
            brain->speed = kind.speed;
            brain->shotDamage = kind.shotDamage;
            brain->fireInterval = kind.fireInterval;
            brain->spreadDegrees = kind.spreadDegrees;
            brain->firingDistance = kind.firingDistance;
            brain->radius = 0.45f * s;
          }};
}

}  // namespace kit
