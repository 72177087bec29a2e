// The player with its input mapping, camera and weapon view model, the victory robot, and the
// robot templates the spawner makes enemies from (the kit's robot kinds with a counted head, breaking
// apart when they die).
#include "level/GameManager.h"
#include "level/HeadShot.h"
#include "level_ui/InputControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitPlayerState.h"
#include "platform/kit/Prefabs.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/GamePlayParts.h"
#include "scenes/PresentationGameplay.h"

namespace scenes::gameplay {
namespace {

namespace meshes = render::meshes;

// Tells the input mapping whether the kit's player is restarting (the kit's player body does not
// answer that itself).
class PlayerRestartState : public engine::Component, public kit::KitPlayerState {
 public:
  bool restarting() const override {
    const auto* body = GetComponent<kit::FpsPlayer>();
    return body && body->restarting;
  }
};

// Every robot of a scene shares one mesh and one material.
engine::Prefab WithCountedHead(const kit::RobotKind& kind, render::MeshRef mesh, render::MaterialRef look) {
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

}  // namespace

void BuildRobotTemplates(Controllers& c) {
  const render::MeshRef mesh = meshes::RobotWhole();
  c.gm->enemyPrefabs = {WithBreakUp(WithCountedHead(kit::RobotKind::Trooper(), mesh, c.materials.robot)),
                        WithBreakUp(WithCountedHead(kit::RobotKind::Brute(), mesh, c.materials.robot))};
}

void BuildPlayer(engine::Scene& scene, Controllers& c) {
  engine::GameObject* player = scene.CreateObject("Player");
  kit::BuildPlayer(*player);
  player->AddComponent<PlayerRestartState>();
  player->AddComponent<InputControl>();
  c.gm->player = player->GetComponent<kit::FpsPlayer>();
  c.gm->weapon = player->GetComponent<kit::WeaponInventory>();
  c.gm->activePlayer = player;

  engine::Transform* eye = player->transform().Find("MainCamera");
  eye->gameObject().tag = "MainCamera";
  eye->gameObject().AddComponent<render::Camera>();
  engine::GameObject* viewModel = scene.CreateObject("WeaponViewModel", eye);
  viewModel->layer = render::Camera::kViewModelLayer;
  viewModel->transform().SetLocalPosition({0.22f, -0.2f, 0.45f});
  viewModel
      ->AddComponent<render::MeshRenderer>(meshes::Weapon(meshes::WeaponModel::Rifle), c.materials.weapon)
      ->castShadows = false;

  // Stands by the jungle area's middle; its sound is the fanfare cut short at victory.
  engine::GameObject* victory = scene.CreateObject("VictoryRobot");
  victory->transform().SetPosition({-70.0f, 0.0f, 6.0f});
  auto* hum = victory->AddComponent<audio::AudioSource>();
  hum->clip = audio::Clips::Get("robot_servo");
  hum->loop = true;
  c.gm->VictoryRobot = victory;
}

}  // namespace scenes::gameplay
