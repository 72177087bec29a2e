#include "scenes/VictoryDisplay.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "presentation/CutSceneStage.h"
#include "presentation/TweenEffectGenerator.h"
#include "presentation/VictoryAnimation.h"
#include "scenes/WeaponModels.h"

namespace scenes {
namespace {

namespace meshes = render::meshes;

// Far above the map, clear of the final cut scene's stage.
constexpr glm::vec3 kStage{0.0f, 320.0f, 0.0f};
// The camera stands off to the right, so the robot stands in the screen's left part, beside the
// won dialog.
constexpr glm::vec3 kCameraFromRobot{2.9f, 1.05f, -4.2f};
constexpr float kSwayDegrees = 25.0f;  // either side of facing the camera
constexpr float kSwaySeconds = 2.5f;

// A stance: where the hands hold the weapon (robot space, metres) and how it is turned (degrees).
struct Stance {
  const char* name;
  glm::vec3 hands;
  glm::vec3 turn;
};
// Each shows the weapon side-on to the camera.
constexpr Stance kRifleStance{"Rifle", {0.05f, 1.2f, 0.42f}, {-25.0f, -80.0f, 0.0f}};    // across the chest
constexpr Stance kSniperStance{"Sniper", {0.1f, 1.45f, 0.4f}, {-5.0f, -70.0f, 0.0f}};    // at the shoulder
constexpr Stance kMiniGunStance{"MiniGun", {0.2f, 0.95f, 0.45f}, {5.0f, -60.0f, 0.0f}};  // at the hip
// The weapons are shown larger than life, so that they read beside the robot.
constexpr float kWeaponScale = 1.6f;

std::shared_ptr<anim::AnimatorController> StanceSet(const Stance& stance) {
  auto hold = std::make_shared<anim::Clip>();
  hold->name = stance.name;
  hold->length = 2.0f;
  hold->procedural = [stance](float t, anim::Pose& pose) {
    const float breath = std::sin(6.2831853f * t / 2.0f);
    pose.SetPosition("Body", {0.0f, 0.02f * breath, 0.0f});
    pose.SetPosition("Hands", stance.hands + glm::vec3(0.0f, 0.015f * breath, 0.0f));
    pose.SetRotation("Hands", glm::quat(glm::radians(stance.turn)));
  };
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->name = std::string("Victory") + stance.name;
  anim::Layer base;
  base.name = "Base";
  base.states = {{stance.name, hold}};
  controller->layers = {base};
  return controller;
}

}  // namespace

engine::GameObject* BuildVictoryDisplay(engine::Scene& scene, kit::WeaponInventory& playerWeapons,
                                        engine::GameObject* hud) {
  engine::GameObject* root = scene.CreateObject("VictoryDisplay");
  root->transform().SetPosition(kStage);
  root->AddComponent<CutSceneStage>()->hiddenWhileShown = {hud};

  engine::GameObject* stand = scene.CreateObject("Stand", &root->transform());
  stand->transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
  stand->AddComponent<render::MeshRenderer>(
      meshes::Cylinder(1.1f, 0.1f, 32),
      render::MakeMaterial("VictoryStand", render::ShaderKind::Lit, nullptr, {0.55f, 0.45f, 0.2f, 1.0f}));

  engine::GameObject* robot = scene.CreateObject("VictoryDisplayRobot", &root->transform());
  robot->transform().SetLocalEulerAngles({0.0f, 180.0f - kSwayDegrees, 0.0f});  // facing the camera
  engine::GameObject* body = scene.CreateObject("Body", &robot->transform());
  body->AddComponent<render::MeshRenderer>(
      meshes::RobotWhole(),
      render::MakeMaterial("VictoryRobot", render::ShaderKind::Lit, nullptr, {0.25f, 0.45f, 0.75f, 1.0f}));
  engine::GameObject* hands = scene.CreateObject("Hands", &robot->transform());

  const render::MaterialRef gunLook =
      render::MakeMaterial("VictoryWeapon", render::ShaderKind::Lit, nullptr, {0.9f, 0.9f, 0.95f, 1.0f});
  auto* show = root->AddComponent<VictoryAnimation>();
  show->VictoryRobot = robot;
  show->Rifle = StanceSet(kRifleStance);
  show->Sniper = StanceSet(kSniperStance);
  show->MiniGun = StanceSet(kMiniGunStance);
  show->weapon = &playerWeapons;
  show->Weapons.assign(kWeaponModels.size(), nullptr);
  for (std::size_t i = 0; i < kWeaponModels.size(); ++i) {
    if (!kWeaponModels[i]) continue;
    engine::GameObject* model = scene.CreateObject("VictoryWeapon" + std::to_string(i), &hands->transform());
    model->transform().SetLocalScale(glm::vec3(kWeaponScale));
    model->AddComponent<render::MeshRenderer>(meshes::Weapon(*kWeaponModels[i]), gunLook);
    show->Weapons[i] = model;
  }
  auto* animator = robot->AddComponent<anim::Animator>();
  animator->unscaledTime = true;  // the won dialog freezes game time

  auto* sway = robot->AddComponent<TweenEffectGenerator>();
  sway->effectType1 = TweenEffect::RotateTo;
  sway->angle = "y";
  sway->angleRotation = 180.0f + kSwayDegrees;
  sway->time = kSwaySeconds;
  sway->looptype = tween::LoopType::PingPong;
  sway->easeType = tween::EaseType::EaseInOutSine;
  sway->isLocal = true;
  sway->ignoreTimeScale = true;

  engine::GameObject* eye = scene.CreateObject("VictoryCamera", &root->transform());
  eye->transform().SetLocalPosition(kCameraFromRobot);
  eye->transform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});  // looking along the stage's +z, a little down
  auto* lens = eye->AddComponent<render::Camera>();
  lens->depth = 15.0f;  // over the player's camera
  lens->clearFlags = render::CameraClear::SolidColor;
  lens->backgroundColor = {0.07f, 0.1f, 0.15f, 1.0f};

  root->SetActive(false);
  return root;
}

}  // namespace scenes
