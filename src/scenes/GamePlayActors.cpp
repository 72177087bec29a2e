// The player with its input mapping, minimap marker, camera and the view model of the weapon in
// hand, the victory robot, and the robot templates the spawner makes enemies from (the kit's robot
// kinds with a counted head, breaking apart when they die).
#include <map>
#include <string>

#include "level/GameManager.h"
#include "level/HeadShot.h"
#include "level_ui/InputControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Prefabs.h"
#include "platform/kit/ProjectileImpact.h"
#include "platform/kit/ViewModelSwitcher.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "scenes/GamePlayParts.h"
#include "scenes/PresentationGameplay.h"
#include "scenes/WeaponModels.h"
#include "world/RPG.h"

namespace scenes::gameplay {
namespace {

namespace meshes = render::meshes;

constexpr glm::vec4 kPlayerMarker{0.35f, 0.9f, 1.0f, 1.0f};
// Where the barrels of the weapon models end, from the hand that holds them (metres).
constexpr glm::vec3 kMuzzleFromHand{0.0f, 0.035f, 0.36f};

// Every robot of a scene shares one mesh and one material.
engine::Prefab WithCountedHead(const kit::RobotKind& kind, const render::MeshRef& mesh,
                               const render::MaterialRef& look) {
  engine::Prefab robot = kit::RobotPrefab(kind);
  return {robot.name, [build = robot.build, kind, mesh, look](engine::GameObject& root) {
            build(root);
            if (engine::Transform* head = root.transform().Find("Head"))
              head->gameObject().AddComponent<HeadShot>();
            engine::GameObject* body = root.scene().CreateObject("RobotLook", &root.transform());
            body->transform().SetLocalScale(glm::vec3(kind.bodyScale));
            body->AddComponent<render::MeshRenderer>(mesh, look);
          }};
}

// A first-person part: drawn over the world by the camera's view-model pass, casting no shadow.
engine::GameObject* ViewModelPart(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                                  render::MeshRef mesh, const render::MaterialRef& look) {
  engine::GameObject* part = scene.CreateObject(name, &parent);
  part->layer = render::Camera::kViewModelLayer;
  part->AddComponent<render::MeshRenderer>(std::move(mesh), look)->castShadows = false;
  return part;
}

// One model per weapon mesh under the camera, the one of the weapon in hand shown; each is named
// after the first weapon index it stands for.
void BuildViewModel(engine::Scene& scene, engine::Transform& eye, kit::WeaponInventory& inventory,
                    const render::MaterialRef& look) {
  engine::GameObject* hand = scene.CreateObject("WeaponViewModel", &eye);
  hand->transform().SetLocalPosition({0.22f, -0.2f, 0.45f});
  auto* switcher = hand->AddComponent<kit::ViewModelSwitcher>();
  switcher->inventory = &inventory;
  switcher->models.assign(kit::kWeaponCount, nullptr);
  std::map<meshes::WeaponModel, engine::GameObject*> made;
  for (std::size_t i = 0; i < kWeaponModels.size(); ++i) {
    if (!kWeaponModels[i]) continue;
    const meshes::WeaponModel kind = *kWeaponModels[i];
    engine::GameObject*& model = made[kind];
    if (!model) {
      model = ViewModelPart(scene, "ViewModel" + std::to_string(i), hand->transform(), meshes::Weapon(kind),
                            look);
      if (kind == meshes::WeaponModel::Minigun)  // its barrels spin while fire is held
        AddMinigunBarrels(scene, *model, inventory.GetComponent<InputControl>())
            ->transform()
            .SetLocalPosition(meshes::kMinigunBarrelMount);
      model->SetActive(false);
    }
    switcher->models[i] = model;
  }

  // The flash at the muzzle, drawn with the weapon over the world, and its glow on both. It sits
  // beside the models rather than among them, which show one at a time.
  engine::GameObject* muzzle = scene.CreateObject("MuzzleFlash", &eye);
  muzzle->layer = render::Camera::kViewModelLayer;
  muzzle->transform().SetLocalPosition(hand->transform().localPosition() + kMuzzleFromHand);
  inventory.muzzleFlash = muzzle->AddComponent<render::ParticleSystem>(render::ParticlePreset::MuzzleFlash);
  inventory.muzzleLight = muzzle->AddComponent<render::PointLight>();
}

}  // namespace

void BuildRobotTemplates(Controllers& c) {
  const render::MeshRef mesh = meshes::RobotWhole();
  c.gm->enemyPrefabs = {WithBreakUp(WithCountedHead(kit::RobotKind::Trooper(), mesh, c.materials.robot)),
                        WithBreakUp(WithCountedHead(kit::RobotKind::Brute(), mesh, c.materials.robot))};
}

// The rocket launcher's rocket: a capsule on a weightless body, pushed along its nose and set off
// where it strikes, or by its fuse at the end of its flight.
engine::Prefab RocketPrefab(const render::MaterialRef& look) {
  return {"Rocket", [look](engine::GameObject& rocket) {
            constexpr float kRadius = 0.15f;
            rocket.layer = kit::kProjectileLayer;
            auto* body = rocket.AddComponent<physics::Rigidbody>();
            body->useGravity = false;
            rocket.AddComponent<physics::SphereCollider>()->radius = kRadius;
            rocket.AddComponent<kit::ProjectileImpact>()->radius = kRadius;
            auto* explosive = rocket.AddComponent<kit::ExplosiveObject>();
            explosive->hitPoints = 1.0f;
            explosive->blastRadius = 5.0f;
            rocket.AddComponent<RPG>()->fuseTimeAmt = 1.5f;
            engine::GameObject* shell = rocket.scene().CreateObject("Shell", &rocket.transform());
            shell->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the capsule's axis along the nose
            shell->AddComponent<render::MeshRenderer>(render::meshes::Capsule(0.08f, 0.6f), look);
          }};
}

void BuildPlayer(engine::Scene& scene, Controllers& c) {
  engine::GameObject* player = scene.CreateObject("Player");
  kit::BuildPlayer(*player);
  player->AddComponent<InputControl>();
  c.gm->player = player->GetComponent<kit::FpsPlayer>();
  c.gm->weapon = player->GetComponent<kit::WeaponInventory>();
  c.gm->weapon->rocketPrefab = RocketPrefab(c.materials.metal);
  auto* marker = player->AddComponent<fx::MinimapMarker>();
  marker->kind = fx::MarkerKind::Player;
  marker->color = kPlayerMarker;

  engine::Transform* eye = player->transform().Find("MainCamera");
  eye->gameObject().tag = "MainCamera";
  eye->gameObject().AddComponent<render::Camera>();
  BuildViewModel(scene, *eye, *player->GetComponent<kit::WeaponInventory>(), c.materials.weapon);

  // Stands by the jungle area's middle; its sound is the fanfare cut short at victory.
  engine::GameObject* victory = scene.CreateObject("VictoryRobot");
  victory->transform().SetPosition({-70.0f, 0.0f, 6.0f});
  auto* hum = victory->AddComponent<audio::AudioSource>();
  hum->clip = audio::Clips::Get("robot_servo");
  hum->loop = true;
  c.gm->VictoryRobot = victory;
}

}  // namespace scenes::gameplay
