#include "app/AutoplayLevelTrace.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "app/AutoplayArea.h"
#include "level/GameManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"
#include "scenes/GameplayMap.h"

namespace app {
namespace {

// Events kept before a level's end: enough for the last fight, small enough for a long report.
constexpr std::size_t kKeptEvents = 12;

// Seconds since the level loaded.
std::string Stamp(double start) {
  return "t=" + std::to_string(static_cast<int>(engine::Time::time() - start));
}

// The hunting robots' distances over the ground, nearest first, as "14 36 m".
std::string HunterDistances(engine::Scene& scene, const glm::vec3& at, int& hunters) {
  std::vector<int> metres;
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>())
    if (!enemy->dead() && enemy->huntPlayer) {
      const glm::vec3 p = enemy->transform().position();
      metres.push_back(static_cast<int>(glm::length(glm::vec2(p.x - at.x, p.z - at.z))));
    }
  std::sort(metres.begin(), metres.end());
  hunters = static_cast<int>(metres.size());
  std::string text;
  for (int m : metres) text += std::to_string(m) + " ";
  return text + "m";
}

}  // namespace

void LevelTrace::Start() {
  *this = LevelTrace{};
  startTime_ = engine::Time::time();
}

void LevelTrace::Note(std::string event) {
  events_.push_back(std::move(event));
  if (events_.size() > kKeptEvents) events_.pop_front();
}

void LevelTrace::Frame(engine::Scene& scene, GameManager& gm) {
  if (!gm.player || !gm.weapon) return;
  const kit::WeaponInventory& inventory = *gm.weapon;
  const int weapon = inventory.currentWeapon();
  const int magazine = weapon >= 0 ? inventory.weapons[weapon].bulletsLeft : -1;
  if (weapon == lastWeapon_ && magazine < lastMagazine_) roundsFired_ += lastMagazine_ - magazine;
  lastWeapon_ = weapon;
  lastMagazine_ = magazine;
  int hunters = 0;
  const glm::vec3 at = gm.player->transform().position();
  const std::string distances = HunterDistances(scene, at, hunters);
  mostHunters_ = std::max(mostHunters_, hunters);
  const float hitPoints = gm.player->hitPoints;
  if (lastHitPoints_ >= 0.0f && hitPoints < lastHitPoints_) {
    const kit::DamageInfo& hit = gm.player->lastDamage();
    // A blast says how far off it went and whether the bot's own round or rocket set it off.
    const std::string blast = hit.blast()
                                  ? ", " + std::to_string(static_cast<int>(glm::distance(hit.point, at))) +
                                        " m off" + (hit.byPlayer ? " set off by the bot" : "")
                                  : "";
    Note(Stamp(startTime_) + (hit.blast() ? " blast " : " hit ") +
         std::to_string(static_cast<int>(std::lround(lastHitPoints_ - hitPoints))) + " -> " +
         std::to_string(static_cast<int>(hitPoints)) + " HP" + blast + ", hunters " + distances);
  } else if (lastHitPoints_ >= 0.0f && hitPoints > lastHitPoints_) {
    Note(Stamp(startTime_) + " healed to " + std::to_string(static_cast<int>(hitPoints)) + " HP");
  }
  lastHitPoints_ = hitPoints;
  if (gm.enemiesKilled != lastKills_) {
    lastKills_ = gm.enemiesKilled;
    Note(Stamp(startTime_) + " kill " + std::to_string(lastKills_) + ", " + std::to_string(roundsFired_) +
         " rounds fired");
  }
}

void LevelTrace::StandOff(engine::Scene& scene, GameManager& gm, int secondsSinceKill) {
  if (!gm.player) return;
  int hunters = 0;
  const glm::vec3 at = gm.player->transform().position();
  const std::string distances = HunterDistances(scene, at, hunters);
  Note(Stamp(startTime_) + " no kill for " + std::to_string(secondsSinceKill) + " s at (" +
       std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.z)) +
       "), hunters " + distances);
}

LostLevel LevelTrace::Lost(engine::Scene& scene, GameManager& gm, bool gunsDry) const {
  LostLevel lost;
  lost.level = storage::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) + 1;
  lost.killed = gm.enemiesKilled;
  lost.robots = gm.enemiesKilled + gm.NoOfEnemies;
  lost.seconds = static_cast<int>(engine::Time::time() - startTime_);
  // The level is lost once the player is down to its last hit points or none.
  if (gm.player && gm.player->hitPoints < gm.player->maxHitPoints)
    lost.fell = gm.player->lastDamage().blast() ? "blast" : "shot";
  const PickupsLeft left = PickupsLeftIn(scene);
  lost.medikitsLeft = left.medikits;
  lost.outOfRounds = gunsDry && left.boxes == 0;
  lost.roundsFired = roundsFired_;
  lost.headshots = gm.NoOfHeadShots;
  lost.mostHunters = mostHunters_;
  lost.events.assign(events_.begin(), events_.end());
  return lost;
}

}  // namespace app
