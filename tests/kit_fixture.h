#pragma once
// Small scenes for the kit's tests: flat ground, a player driven by scripted input, robots.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/Prefabs.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"

namespace kittest {

// The test sets the fields directly, as the game's input mapping would.
class ScriptedInput : public engine::Component, public kit::KitInput {};

// A head marker like the game's: remembers the enemy's hit points at the moment it was called.
class HeadMarker : public engine::Component, public kit::HeadHitReceiver {
 public:
  bool counted = false;
  std::vector<float> hitPointsWhenCalled;
  bool alreadyCounted() const override { return counted; }
  void OnHeadHit() override {
    const auto* enemy = gameObject().GetComponentInParent<kit::Enemy>();
    hitPointsWhenCalled.push_back(enemy ? enemy->hitPoints : -1.0f);
    counted = true;
  }
};

inline engine::Scene& FlatGround() {
  engine::Engine::Reset();
  return engine::SceneManager::LoadImmediately("KitTest", [](engine::Scene& s) {
    engine::GameObject* ground = s.CreateObject("Ground");
    ground->transform().SetPosition({-100, 0, -100});
    auto* terrain = ground->AddComponent<physics::TerrainCollider>();
    terrain->size = {200, 10, 200};
    terrain->heights.assign(4, 0.0f);
  });
}

struct Player {
  engine::GameObject* object;
  kit::FpsPlayer* body;
  kit::WeaponInventory* weapons;
  ScriptedInput* input;
};

inline Player AddPlayer(engine::Scene& scene, glm::vec3 at = {0, 0, 0}) {
  engine::GameObject* o = scene.CreateObject("Player");
  o->transform().SetPosition(at);
  kit::BuildPlayer(*o);
  auto* input = o->AddComponent<ScriptedInput>();
  return {o, o->GetComponent<kit::FpsPlayer>(), o->GetComponent<kit::WeaponInventory>(), input};
}

inline kit::Enemy* AddRobot(engine::Scene& scene, glm::vec3 at,
                            kit::RobotKind kind = kit::RobotKind::Trooper()) {
  return scene.Instantiate(kit::RobotPrefab(kind), at)->GetComponent<kit::Enemy>();
}

}  // namespace kittest
