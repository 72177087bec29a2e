// The store's live preview: the selected weapon on a stand, lit by its own sun, seen by a camera
// that orbits it. The store's interface is drawn over the camera's picture, and the preview lives
// under the store canvas so it is drawn only while the store is open.

#include "front_end/CamMovementForSelection.h"
#include "front_end/WeaponPreviewModels.h"
#include "front_end/WeaponSelection.h"
#include "platform/engine/Scene.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/MainMenuParts.h"
#include "scenes/WeaponModels.h"

namespace scenes {

namespace {

using render::meshes::WeaponModel;

// The stand, away from anything else of the scene.
constexpr glm::vec3 kStand{0.0f, 1.0f, 0.0f};
// Each model is scaled to about this length, metres.
constexpr float kShownLength = 0.75f;
// The camera sits left of the stand so the weapon appears in the store's right half.
constexpr glm::vec3 kCameraOffset{-0.46f, 0.08f, -1.45f};
constexpr glm::vec4 kBackdrop{0.06f, 0.09f, 0.13f, 1.0f};

engine::GameObject* Model(engine::Scene& scene, engine::Transform* stand, int index, WeaponModel kind,
                          const render::MaterialRef& material) {
  engine::GameObject* model = scene.CreateObject("Model" + std::to_string(index), stand);
  const render::MeshRef mesh = render::meshes::Weapon(kind);
  model->AddComponent<render::MeshRenderer>(mesh, material);
  // Centred on the stand and scaled to one length, whatever the weapon's size.
  const glm::vec3 size = mesh->bounds.empty() ? glm::vec3(kShownLength) : mesh->bounds.max - mesh->bounds.min;
  const float scale = kShownLength / std::max({size.x, size.y, size.z, 0.01f});
  model->transform().SetLocalScale(glm::vec3(scale));
  model->transform().SetLocalPosition(mesh->bounds.empty() ? glm::vec3(0.0f)
                                                           : -mesh->bounds.center() * scale);
  model->SetActive(false);
  return model;
}

}  // namespace

void BuildStorePreview(engine::Scene& scene, MainMenuParts& parts) {
  engine::GameObject* preview = scene.CreateObject("StorePreview", parts.storeCanvas);

  engine::GameObject* stand = scene.CreateObject("PlayerWeapon", &preview->transform());
  stand->transform().SetPosition(kStand);
  auto* inventory = stand->AddComponent<kit::WeaponInventory>();
  inventory->switchTime = 0.15f;  // a quick swap on the stand
  auto* models = stand->AddComponent<WeaponPreviewModels>();
  models->inventory = inventory;
  const render::MaterialRef material = render::MakeMaterial("PreviewWeapon");
  models->models.assign(kit::kWeaponCount, nullptr);
  for (int i = 0; i < kit::kWeaponCount; ++i)
    if (const auto& kind = kWeaponModels[static_cast<std::size_t>(i)])
      models->models[static_cast<std::size_t>(i)] = Model(scene, &stand->transform(), i, *kind, material);

  engine::GameObject* pivot = scene.CreateObject("CharacterRobotCam", &preview->transform());
  pivot->transform().SetPosition(kStand);
  auto* look = pivot->AddComponent<kit::FpsLook>();
  engine::GameObject* cameraObject = scene.CreateObject("PreviewCamera", &pivot->transform());
  cameraObject->transform().SetLocalPosition(kCameraOffset);
  auto* camera = cameraObject->AddComponent<render::Camera>();
  camera->clearFlags = render::CameraClear::SolidColor;
  camera->backgroundColor = kBackdrop;
  camera->fieldOfView = 40.0f;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 20.0f;
  auto* turn = pivot->AddComponent<CamMovementForSelection>();
  turn->cam = look;

  engine::GameObject* sun = scene.CreateObject("PreviewSun", &preview->transform());
  // From behind the camera once it has turned, so the side it sees is lit.
  sun->transform().SetEulerAngles({35.0f, -130.0f, 0.0f});
  sun->AddComponent<render::Light>()->shadows = false;

  parts.store->PlayerWeapon = inventory;
  parts.store->CharacterRobotCam = pivot;
}

}  // namespace scenes
