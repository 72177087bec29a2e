/*
 * Assembles the closing scene ahead of time, while the gameplay scene is being built, and leaves
 * it switched off. The robot, its camera and the text canvas all hang under one root, so
 * activating that root brings up the whole set. The stage component on the root links it to the
 * rest of the interface: it knows the HUD to hide and the dialog to follow, and the continue
 * button calls it.
 */
#include "scenes/FinalCutScene.h"

#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CutSceneStage.h"
#include "presentation/FinalCutScene.h"
#include "presentation/UITextTypeWriter.h"
#include "scenes/GamePlayParts.h"

namespace scenes {
namespace {

namespace meshes = render::meshes;

constexpr const char* kClosingText = "恭喜你，指挥官！五百关全部完成，机器人大军已被彻底击败。祝你好运！";

// Base layer: the commander breathes; second layer: its arm raised in a wave, off until the scene
// brings it in.
std::shared_ptr<anim::AnimatorController> CommanderAnimations() {
  auto idle = std::make_shared<anim::Clip>();
  idle->name = "Idle";
  idle->length = 3.0f;
  idle->procedural = [](float t, anim::Pose& pose) {
    // Bobs the body 0.03 up and down around its rest height, one full swing per unit of t.
    pose.SetPosition("Body", {0.0f, 0.03f * std::sin(6.2831853f * t), 0.0f});
  };
  auto wave = std::make_shared<anim::Clip>();
  wave->name = "Wave";
  wave->length = 1.2f;
  wave->procedural = [](float t, anim::Pose& pose) {
    const float swing = 0.6f * std::sin(6.2831853f * t);
    // The angle stays within 2.6 ± 0.18 radians, about 139 to 159 degrees, which turns the hanging
    // arm up and outward. Only the arm's rotation is set, so the idle layer's body movement is
    // left alone.
    pose.SetRotation("Body/Arm", glm::angleAxis(2.6f + swing * 0.3f, glm::vec3(0, 0, 1)));
  };
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->name = "Commander";
  anim::Layer base;
  base.name = "Base";
  base.states = {{"Idle", idle}};
  anim::Layer greeting;
  greeting.name = "Greeting";
  greeting.states = {{"Wave", wave}};
  controller->layers = {base, greeting};
  return controller;
}

}  // namespace

// Call it after the HUD and the won dialog exist, since the stage stores both pointers.
engine::GameObject* BuildFinalCutScene(engine::Scene& scene, engine::GameObject* hud,
                                       engine::GameObject* wonDialog) {
  engine::GameObject* root = scene.CreateObject("FinalCutScene");
  root->transform().SetPosition({0.0f, 200.0f, 0.0f});  // above the map, out of the level's way

  engine::GameObject* commander = scene.CreateObject("Commander", &root->transform());
  // The clips address "Body" and "Body/Arm" from the commander, so these names and this nesting
  // must match theirs.
  engine::GameObject* body = scene.CreateObject("Body", &commander->transform());
  body->AddComponent<render::MeshRenderer>(
      meshes::RobotWhole(),
      render::MakeMaterial("Commander", render::ShaderKind::Lit, nullptr, {0.85f, 0.7f, 0.2f, 1.0f}));
  engine::GameObject* arm = scene.CreateObject("Arm", &body->transform());
  arm->transform().SetLocalPosition({0.55f, 1.55f, 0.0f});
  engine::GameObject* forearm = scene.CreateObject("Forearm", &arm->transform());
  // Half the box's height of 0.8, so the arm's upper end lies on the joint and it swings from the
  // shoulder.
  forearm->transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
  forearm->AddComponent<render::MeshRenderer>(
      meshes::Box({0.18f, 0.8f, 0.18f}),
      render::MakeMaterial("CommanderArm", render::ShaderKind::Lit, nullptr, {0.8f, 0.65f, 0.2f, 1.0f}));
  auto* animator = commander->AddComponent<anim::Animator>();
  animator->runtimeAnimatorController = CommanderAnimations();
  animator->unscaledTime = true;  // the won level has frozen game time

  auto* voice = commander->AddComponent<audio::AudioSource>();
  voice->clip = audio::Clips::Get("voice_kill_3");
  voice->SetEnabled(false);
  commander->AddComponent<FinalCutScene>()->goodluck = voice;

  engine::GameObject* eye = scene.CreateObject("FinalCamera", &root->transform());
  eye->transform().SetLocalPosition({0.0f, 1.6f, 5.0f});
  // The target is a world position, so the root must already be at its final height: the eye is at
  // y 201.6 and looks at 201.2, slightly downwards.
  eye->transform().LookAt(root->transform().position() + glm::vec3(0, 1.2f, 0));
  auto* lens = eye->AddComponent<render::Camera>();
  lens->depth = 20.0f;
  lens->clearFlags = render::CameraClear::SolidColor;
  lens->backgroundColor = {0.05f, 0.07f, 0.12f, 1.0f};

  engine::GameObject* canvas = scene.CreateObject("FinalCanvas", &root->transform());
  canvas->AddComponent<ui::Canvas>()->sortOrder = 20;
  engine::GameObject* line = scene.CreateObject("ClosingText", &canvas->transform());
  auto* rect = line->AddComponent<ui::RectTransform>();
  // Both anchors are the same point, the bottom centre, so sizeDelta is the full size of the text
  // box.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->anchoredPosition = {0.0f, 110.0f};
  rect->sizeDelta = {1100.0f, 120.0f};
  auto* text = line->AddComponent<ui::Text>();
  text->fontSize = 34;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->SetText(kClosingText);
  // Types in real time for the animator's reason: game time stands still here.
  line->AddComponent<UITextTypeWriter>()->realTime = true;

  auto* stage = root->AddComponent<CutSceneStage>();
  stage->hiddenWhileShown = {hud};
  stage->overlay = canvas;
  stage->followedBy = wonDialog;
  // Made after the stage because the click handler captures its pointer.
  gameplay::TextButton(scene, *canvas, "ContinueButton", {{1.0f, 0.0f}, {-140.0f, 50.0f}, {200.0f, 60.0f}},
                       "继续", [stage] { stage->Continue(); });

  root->SetActive(false);
  return root;
}

}  // namespace scenes
