/*
 * Assembles pieces of the gameplay scene from engine objects and components, leaving the behaviour
 * itself to those components. WithBreakUp wraps a prefab's build step, so its additions are made
 * when the prefab is built, while the other functions act at once on the scene or object they are
 * given. The blast set-piece and the robot's explosion effect start inactive and wait to be shown.
 */
#include "scenes/PresentationGameplay.h"

#include <utility>
#include <vector>

#include "level_ui/InputControl.h"
#include "platform/fx/MeshExploder.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/Enemy.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UIAnimations.h"
#include "presentation/UITextTypeWriter.h"
#include "scenes/PresentationFragments.h"
#include "world/Explode.h"
#include "world/ExplodeRobot.h"
#include "world/RotateBarrel.h"

namespace scenes {

fx::MeshExploder* AddMeshExploder(engine::Scene& scene, std::function<float(float x, float z)> groundAt) {
  engine::GameObject* object = scene.CreateObject("MeshExploder");
  auto* exploder = object->AddComponent<fx::MeshExploder>();
  exploder->groundAt = std::move(groundAt);
  // One is enough, since FragmentLooks searches the whole scene for fragments; a second would
  // repeat the same work each frame.
  object->AddComponent<FragmentLooks>();
  return exploder;
}

engine::Prefab WithBreakUp(engine::Prefab robot) {
  // The name is copied, while the old build step moves into the new one, which runs it between the
  // marker and the explosion effect.
  return {
      robot.name, [build = std::move(robot.build)](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        // First child: ExplodeRobot hides the marker it finds there.
        scene.CreateObject("MinimapMarker", &root.transform())->AddComponent<fx::MinimapMarker>()->color = {
            0.95f, 0.2f, 0.15f, 1.0f};
        build(root);
        engine::GameObject* fire = scene.CreateObject("Explosion", &root.transform());
        fire->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        fire->AddComponent<render::ParticleSystem>(render::ParticlePreset::Explosion);
        fire->SetActive(false);
        auto* explode = root.AddComponent<ExplodeRobot>();
        explode->explosionParticle = fire;
        explode->isExplosionParticle = true;
        // Looked up after build(root), so an Enemy added there is found. A robot without one still
        // gets ExplodeRobot, but nothing here triggers it.
        if (auto* enemy = root.GetComponent<kit::Enemy>())
          enemy->onDeath = [explode](kit::Enemy& dead) {
            explode->Explode();
            // The kit hands the body to a falling wreck next; the fragments have taken its place.
            for (engine::Transform* part : dead.transform().children()) part->gameObject().SetActive(false);
          };
      }};
}

engine::GameObject* AddBlastSetPiece(engine::Scene& scene, const glm::vec3& position, float wait) {
  engine::GameObject* root = scene.CreateObject("BlastSetPiece");
  root->transform().SetPosition(position);
  engine::GameObject* stack = scene.CreateObject("CrateStack", &root->transform());
  const render::MaterialRef wood =
      render::MakeMaterial("BlastCrates", render::ShaderKind::Lit, nullptr, {0.55f, 0.4f, 0.22f, 1.0f});
  // Local centres. With crates one unit wide, the lower two span x -1.1 to -0.1 and 0.1 to 1.1
  // with their bases at the root's height; the third has its base at y 1.0 and bridges the 0.2
  // gap.
  const glm::vec3 crates[] = {{-0.6f, 0.5f, 0}, {0.6f, 0.5f, 0}, {0, 1.5f, 0}};
  for (const glm::vec3& at : crates) {
    engine::GameObject* crate = scene.CreateObject("Crate", &stack->transform());
    crate->transform().SetLocalPosition(at);
    crate->AddComponent<render::MeshRenderer>(render::meshes::Crate(1.0f), wood);
  }
  auto* blast = scene.CreateObject("Fuse", &root->transform())->AddComponent<Explode>();
  blast->WaitToExplode = wait;
  blast->BlastTarget = stack;
  blast->BlastTargetparent = root;
  root->SetActive(false);
  return root;
}

void AddDialogSlide(engine::GameObject& dialog, glm::vec2 offscreen, float speed) {
  auto* rect = dialog.GetComponent<ui::RectTransform>();
  if (!rect) return;
  auto* slide = dialog.AddComponent<UIAnimations>();
  // The resting place must be read before the rect is moved to offscreen below, or the slide would
  // end where it starts. For the same reason a second call on the same dialog would record
  // offscreen as the target.
  slide->targetPos = rect->anchoredPosition;
  slide->speed = speed;
  rect->anchoredPosition = offscreen;
}

void AddTypedTitle(ui::Text& title) { title.gameObject().AddComponent<UITextTypeWriter>(); }

engine::GameObject* AddMinigunBarrels(engine::Scene& scene, engine::GameObject& viewModel,
                                      InputControl* input) {
  engine::GameObject* barrels = scene.CreateObject("MinigunBarrels", &viewModel.transform());
  // Copied so that a camera choosing what to draw by layer treats the barrels like the view model.
  barrels->layer = viewModel.layer;
  barrels->AddComponent<render::MeshRenderer>(
      render::meshes::MinigunBarrels(),
      render::MakeMaterial("MinigunBarrels", render::ShaderKind::Lit, nullptr, {0.2f, 0.2f, 0.22f, 1.0f}));
  barrels->AddComponent<RotateBarrel>()->weapon = input;
  return barrels;
}

}  // namespace scenes
