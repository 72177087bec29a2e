/*
 * Samples the running game once per frame into running totals and hands them out as a DemoOutcome.
 * Observe does the sampling; Outcome copies the stored values and reads just the coins afresh.
 * While there is no GameManager, the kills and result gathered so far stay as they were.
 */
#include "app/DemoTally.h"

#include <glm/vec3.hpp>

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"

namespace app {
namespace {
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// FNV-1a over the bits of every object's local position and its active flag.
std::uint64_t WorldDigest(const engine::Scene& scene) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const void* data, std::size_t n) {
    for (const auto* b = static_cast<const unsigned char*>(data); n > 0; --n, ++b)
      h = (h ^ *b) * 1099511628211ull;
  };
  for (const engine::GameObject* o : scene.objects()) {
    const glm::vec3& p = o->transform().localPosition();
    const bool active = o->activeSelf();
    // Raw bytes are hashed, so equal digests need bit-identical floats: 0.0 and -0.0 differ.
    mix(&p, sizeof p);
    mix(&active, sizeof active);
  }
  return h;
}
}  // namespace

void DemoTally::Observe() {
  ++frames_;
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  scene_ = scene ? scene->name() : std::string();
  world_ = scene ? WorldDigest(*scene) : 0;
  if (SaveData::Instance) highestLevel_ = SaveData::Instance->Level;
  const GameManager* gm = GameManager::instance;
  if (!gm) {
    level_ = nullptr;
    return;
  }
  // A new address means a new level. Clearing level_ while there is no manager makes the next one
  // count as new even at a reused address.
  if (gm != level_) {
    level_ = gm;
    levelKills_ = 0;
    result_ = "playing";
  }
  // Adds just the growth since the last look: 3 then 5 adds 2. A drop adds nothing and becomes the
  // new base.
  if (gm->enemiesKilled > levelKills_) kills_ += gm->enemiesKilled - levelKills_;
  levelKills_ = gm->enemiesKilled;
  if (const UIManager* ui = UIManager::instance) {
    if (Shown(ui->WinDialogue)) result_ = "won";
    if (Shown(ui->LoseDialogue)) result_ = "lost";
  }
}

DemoOutcome DemoTally::Outcome() const {
  DemoOutcome o;
  o.frames = frames_;
  o.coins = storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins);
  o.kills = kills_;
  o.highestLevel = highestLevel_;
  o.scene = scene_;
  o.result = result_;
  o.world = world_;
  return o;
}

}  // namespace app
