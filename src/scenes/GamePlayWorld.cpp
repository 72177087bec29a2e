// The outdoor map: the ground, the props with their collision boxes (cover, trees, explosive
// barrels and trucks, the tower's radar), the sun, and in each play area its player spawns, its
// robot spawns with their bounds latch, its medikits and its blast set-pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Damage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/Pickup.h"
#include "platform/physics/Collider.h"
#include "platform/render/Heightmap.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"
#include "scenes/PresentationGameplay.h"
#include "world/HealthPickupObjects.h"
#include "world/InBounds.h"
#include "world/Rotate.h"

namespace scenes::gameplay {
namespace {

namespace meshes = render::meshes;

// How many of the laid-out medikits a level draws.
constexpr int kMedikitDraws = 8;
// Side of the pad around a robot spawn point, metres.
constexpr float kSpawnPadSize = 2.0f;
// Where an area's blast set-pieces stand, from its centre (metres), and how long each burns, in
// real seconds, once the player walks into the ground around it.
constexpr glm::vec2 kBlastSpots[] = {{9.0f, -11.0f}, {-12.0f, 8.0f}};
constexpr float kBlastWaits[] = {1.5f, 2.5f};
constexpr glm::vec3 kBlastTriggerSize{10.0f, 4.0f, 10.0f};

// Sets its set-piece off the first time the player steps into this volume.
class SetPieceTrigger : public engine::Component {
 public:
  engine::GameObject* setPiece = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject().layer != kit::kPlayerLayer || !setPiece) return;
    setPiece->SetActive(true);
    setPiece = nullptr;
  }
};

void BuildGround(engine::Scene& scene, const Controllers& c) {
  const GameplayMap& map = GameplayMap::Get();
  const int samples = GameplayMap::kResolution;
  const float side = GameplayMap::kHalfExtent * 2.0f;
  const render::Heightmap heights = render::Heightmap::FromFunction(
      [&map](float x, float z) { return map.HeightAt(x, z); }, samples, samples, side / (samples - 1));
  const auto [low, high] = std::minmax_element(heights.heights.begin(), heights.heights.end());
  const float range = std::max(*high - *low, 0.01f);

  engine::GameObject* ground = scene.CreateObject("Terrain");
  // Drawn in tiles, so the renderer leaves out the ground behind the camera and beside its view;
  // all on the one object, so the scene's objects stay as they were.
  for (const render::MeshRef& tile : meshes::TerrainTiles(heights))
    ground->AddComponent<render::MeshRenderer>(tile, c.materials.ground)->castShadows = false;
  // The collider's grid runs from its object's origin, so that object sits at the map's corner.
  engine::GameObject* body = scene.CreateObject("TerrainCollider", &ground->transform());
  body->transform().SetPosition({-GameplayMap::kHalfExtent, *low, -GameplayMap::kHalfExtent});
  auto* collider = body->AddComponent<physics::TerrainCollider>();
  collider->samplesX = samples;
  collider->samplesZ = samples;
  collider->size = {side, range, side};
  collider->heights.reserve(heights.heights.size());
  for (float h : heights.heights) collider->heights.push_back((h - *low) / range);
}

void AddLook(engine::GameObject& object, render::MeshRef mesh, render::MaterialRef material,
             glm::vec3 offset = glm::vec3(0.0f)) {
  engine::GameObject* look = object.scene().CreateObject(object.name() + "Look", &object.transform());
  look->transform().SetLocalPosition(offset);
  // Scenery never changes shape, so its shadow is cast from positions alone.
  if (!mesh->shadowCaster) mesh->CastFromPositions();
  look->AddComponent<render::MeshRenderer>(std::move(mesh), std::move(material));
}

// A truck: the chassis stays as a wreck; the second to fifth children fly off when it blows.
void BuildTruck(engine::GameObject& truck, const Prop& prop, const Materials& m) {
  const glm::vec3 s = prop.size;
  AddLook(truck, meshes::Box({s.x, s.y * 0.45f, s.z}), m.metal, {0, s.y * 0.3f, 0});
  AddLook(truck, meshes::Box({s.x * 0.95f, s.y * 0.5f, s.z * 0.3f}), m.metal, {0, s.y * 0.75f, s.z * 0.33f});
  for (int wheel = 0; wheel < 3; ++wheel) {
    const float z = (wheel - 1) * s.z * 0.38f;
    AddLook(truck, meshes::Cylinder(0.45f, 0.3f), m.concrete,
            {wheel == 1 ? -s.x * 0.5f : s.x * 0.5f, 0.45f, z});
  }
  auto* explosive = truck.AddComponent<kit::ExplosiveObject>();
  explosive->hitPoints = 200.0f;
  explosive->blastRadius = 9.0f;
  explosive->isGreenTruck = true;
  explosive->destroyOnDetonate = false;
}

// A radar panel turning on the tower's roof. Rotate turns an object about its own z axis, so the
// panel's pivot sits on a mount tipped to make that axis point up.
void AddRadar(engine::Scene& scene, engine::GameObject& tower, float height, const Materials& m) {
  engine::GameObject* mount = scene.CreateObject("RadarMount", &tower.transform());
  mount->transform().SetLocalPosition({0.0f, height, 0.0f});
  mount->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  engine::GameObject* dish = scene.CreateObject("RadarDish", &mount->transform());
  dish->AddComponent<Rotate>();
  AddLook(*dish, meshes::Box({2.4f, 0.15f, 1.4f}), m.metal, {0.0f, 0.4f, 1.0f});
  AddLook(*dish, meshes::Cylinder(0.12f, 1.0f), m.metal, {0.0f, 0.0f, 0.5f});
}

// One mesh per kind of prop, shared by every prop of that kind (sizes vary by scale).
struct PropMeshes {
  render::MeshRef treeTrunk = meshes::TreeTrunk(7.0f), treeFoliage = meshes::TreeFoliage(7.0f);
  render::MeshRef palmTrunk = meshes::PalmTrunk(7.0f), palmFronds = meshes::PalmFronds(7.0f);
  render::MeshRef rocks[4] = {meshes::Rock(1.8f, 1), meshes::Rock(1.8f, 2), meshes::Rock(1.8f, 3),
                              meshes::Rock(1.8f, 4)};
  render::MeshRef crate = meshes::Crate(1.4f), barrel = meshes::Barrel(1.3f);
  render::MeshRef tent = meshes::Cone(2.4f, 2.5f);
};

void BuildProp(engine::Scene& scene, engine::GameObject& parent, const Prop& prop, int index,
               const Materials& m, const PropMeshes& shapes) {
  engine::GameObject* object = scene.CreateObject("Prop" + std::to_string(index), &parent.transform());
  object->transform().SetPosition(prop.position);
  object->transform().SetEulerAngles({0.0f, prop.yawDegrees, 0.0f});
  object->transform().SetLocalScale(glm::vec3(prop.scale));
  auto* box = object->AddComponent<physics::BoxCollider>();
  box->size = prop.size;
  box->center = {0.0f, prop.size.y * 0.5f, 0.0f};
  switch (prop.kind) {
    case PropKind::Tree:
      AddLook(*object, shapes.treeTrunk, m.bark);
      AddLook(*object, shapes.treeFoliage, m.foliage);
      box->size.x = box->size.z = 0.5f;  // only the trunk stops bullets and walkers
      break;
    case PropKind::PalmTree:
      AddLook(*object, shapes.palmTrunk, m.bark);
      AddLook(*object, shapes.palmFronds, m.foliage);
      box->size.x = box->size.z = 0.5f;
      break;
    case PropKind::Rock:
      AddLook(*object, shapes.rocks[index % 4], m.rock);
      break;
    case PropKind::Crate:
      AddLook(*object, shapes.crate, m.wood);
      break;
    case PropKind::Wall:
      AddLook(*object, meshes::Box(prop.size), m.concrete, box->center);
      break;
    case PropKind::Barrel:
      AddLook(*object, shapes.barrel, m.metal);
      object->AddComponent<kit::ExplosiveObject>();
      break;
    case PropKind::Truck:
    case PropKind::GreenTruck:
      BuildTruck(*object, prop, m);
      break;
    case PropKind::Tent:
      AddLook(*object, shapes.tent, m.canvas);
      break;
    case PropKind::Tower:
      AddLook(*object, meshes::Box({prop.size.x, prop.size.y, prop.size.z}), m.concrete, box->center);
      AddRadar(scene, *object, prop.size.y, m);
      break;
  }
}

// Spawns and pickups are laid out independently of the cover; one that falls inside a prop is
// moved out beside it, so nobody starts stuck in a crate and no medikit is out of reach.
glm::vec3 ClearOfProps(glm::vec3 point) {
  const GameplayMap& map = GameplayMap::Get();
  for (int pass = 0; pass < 3; ++pass) {
    for (const Prop& prop : map.props()) {
      const float reach = 0.5f * std::max(prop.size.x, prop.size.z) * prop.scale * 1.45f + 0.6f;
      glm::vec2 away{point.x - prop.position.x, point.z - prop.position.z};
      const float distance = glm::length(away);
      if (distance >= reach) continue;
      away = distance > 1e-3f ? away / distance : glm::vec2(1.0f, 0.0f);
      point.x = prop.position.x + away.x * reach;
      point.z = prop.position.z + away.y * reach;
      point.y = map.HeightAt(point.x, point.z);
    }
  }
  return point;
}

// A robot spawn point knows whether it lies in its area: its pad collider is laid where the
// nearest point of the playable rectangle is, and its reference is the point itself.
engine::Transform* RobotSpawn(engine::Scene& scene, engine::GameObject& parent, const PlayArea& area,
                              int index) {
  const glm::vec3 point = ClearOfProps(area.enemySpawns[index]);
  engine::GameObject* spawn =
      scene.CreateObject(area.name + "EnemySpawn" + std::to_string(index), &parent.transform());
  spawn->transform().SetPosition(point);
  const glm::vec3 nearest{
      std::clamp(point.x, area.center.x - area.halfSize.x, area.center.x + area.halfSize.x), point.y,
      std::clamp(point.z, area.center.z - area.halfSize.y, area.center.z + area.halfSize.y)};
  auto* pad = spawn->AddComponent<physics::BoxCollider>();
  pad->size = glm::vec3(kSpawnPadSize);
  pad->center = nearest - point;
  // The pad only marks where the area begins: it stops no bullet and no walker, and stays out
  // of the physics world, where the robots crowding a spawn point would all be tested against it.
  pad->SetEnabled(false);
  spawn->AddComponent<InBounds>()->m_NewTransform = &spawn->transform();
  return &spawn->transform();
}

engine::GameObject* Medikit(engine::Scene& scene, engine::GameObject& parent, const glm::vec3& at, int index,
                            const Materials& m) {
  engine::GameObject* medikit =
      scene.CreateObject(parent.name() + "Medikit" + std::to_string(index), &parent.transform());
  medikit->transform().SetPosition(ClearOfProps(at) + glm::vec3(0.0f, 0.3f, 0.0f));
  auto* trigger = medikit->AddComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  trigger->triggerLayers = physics::LayerBit(kit::kPlayerLayer);  // 254 robots need not be tested
  trigger->size = {0.8f, 0.6f, 0.8f};
  medikit->AddComponent<kit::Pickup>()->kind = kit::PickupKind::Health;
  render::MeshRef look = meshes::Box({0.6f, 0.35f, 0.45f});
  look->CastFromPositions();
  medikit->AddComponent<render::MeshRenderer>(std::move(look), m.medikit);
  return medikit;
}

// Ammunition for the weapon in hand, one box beside each player spawn.
void AmmoBox(engine::Scene& scene, engine::GameObject& parent, const glm::vec3& at, int index,
             const Materials& m) {
  engine::GameObject* box =
      scene.CreateObject(parent.name() + "Ammo" + std::to_string(index), &parent.transform());
  box->transform().SetPosition(ClearOfProps(at) + glm::vec3(0.0f, 0.25f, 0.0f));
  auto* trigger = box->AddComponent<physics::BoxCollider>();
  trigger->isTrigger = true;
  trigger->triggerLayers = physics::LayerBit(kit::kPlayerLayer);
  trigger->size = {0.8f, 0.5f, 0.6f};
  auto* ammo = box->AddComponent<kit::Pickup>();
  ammo->kind = kit::PickupKind::Ammunition;
  ammo->rounds = 90;
  box->AddComponent<render::MeshRenderer>(meshes::Crate(0.5f), m.wood);
}

void BlastSpot(engine::Scene& scene, engine::GameObject& area, glm::vec3 at, float wait) {
  at = ClearOfProps({at.x, GameplayMap::Get().HeightAt(at.x, at.z), at.z});
  engine::GameObject* zone = scene.CreateObject(area.name() + "BlastZone", &area.transform());
  zone->transform().SetPosition(at);
  auto* volume = zone->AddComponent<physics::BoxCollider>();
  volume->isTrigger = true;
  volume->triggerLayers = physics::LayerBit(kit::kPlayerLayer);  // set off by the player only
  volume->size = kBlastTriggerSize;
  volume->center = {0.0f, kBlastTriggerSize.y * 0.5f, 0.0f};
  zone->AddComponent<SetPieceTrigger>()->setPiece = AddBlastSetPiece(scene, at, wait);
}

void BuildArea(engine::Scene& scene, Controllers& c, const PlayArea& area, bool jungle) {
  engine::GameObject* root = scene.CreateObject(area.name);
  std::vector<engine::Transform*>& players =
      jungle ? c.gm->junglePlayerSpawnPoints : c.gm->sandPlayerSpawnPoints;
  std::vector<engine::Transform*>& robots =
      jungle ? c.gm->jungleEnemySpawnPoints : c.gm->sandEnemySpawnPoints;
  for (std::size_t i = 0; i < area.playerSpawns.size(); ++i) {
    engine::GameObject* spawn =
        scene.CreateObject(area.name + "PlayerSpawn" + std::to_string(i), &root->transform());
    spawn->transform().SetPosition(ClearOfProps(area.playerSpawns[i]));
    players.push_back(&spawn->transform());
    AmmoBox(scene, *root, area.playerSpawns[i] + glm::vec3(2.0f, 0.0f, 1.5f), static_cast<int>(i),
            c.materials);
  }
  for (std::size_t i = 0; i < area.enemySpawns.size(); ++i)
    robots.push_back(RobotSpawn(scene, *root, area, static_cast<int>(i)));
  for (std::size_t i = 0; i < area.medikits.size(); ++i)
    c.medikits->Medikits.emplace_back(
        Medikit(scene, *root, area.medikits[i], static_cast<int>(i), c.materials));
  for (std::size_t i = 0; i < std::size(kBlastSpots); ++i)
    BlastSpot(scene, *root, area.center + glm::vec3(kBlastSpots[i].x, 0.0f, kBlastSpots[i].y),
              kBlastWaits[i]);
}

}  // namespace

void BuildMap(engine::Scene& scene, Controllers& c) {
  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<render::Light>();

  BuildGround(scene, c);
  const GameplayMap& map = GameplayMap::Get();
  engine::GameObject* props = scene.CreateObject("Props");
  const PropMeshes shapes;
  for (std::size_t i = 0; i < map.props().size(); ++i)
    BuildProp(scene, *props, map.props()[i], static_cast<int>(i), c.materials, shapes);

  c.medikits = scene.CreateObject("Medikits")->AddComponent<HealthPickupObjects>();
  c.medikits->NoOfMedikits = kMedikitDraws;
  BuildArea(scene, c, map.jungle(), true);
  BuildArea(scene, c, map.sand(), false);
}

}  // namespace scenes::gameplay
