/*
 * Turns the changes between one frame and the next into a short history of a level. Start clears
 * the record, Frame compares the player's magazine, hit points and kills with the values it kept
 * the frame before and notes what differs, and StandOff adds a fuller note when asked. Notes go
 * through one bounded queue, which Lost copies out with the totals. Start has to run before a
 * level's first Frame, or the old level's values would be compared with the new one's.
 */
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
#include "platform/kit/Navigation.h"
#include "platform/kit/RobotController.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"
#include "scenes/GameplayMap.h"

namespace app {
namespace {

// Events kept before a level's end: enough for the last fight, small enough for a long report.
constexpr std::size_t kKeptEvents = 12;
// Below this many hit points a hit is traced with what the bot was doing as it was struck.
constexpr float kLowHitPoints = 45.0f;

// Seconds since the level loaded.
std::string Stamp(double start) {
  return "t=" + std::to_string(static_cast<int>(engine::Time::time() - start));
}

// The hunting robots' distances over the ground, nearest first, as "14 36 m"; "none" when no
// robot hunts the bot.
std::string HunterDistances(engine::Scene& scene, const glm::vec3& at, int& hunters) {
  std::vector<int> metres;
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>())
    if (!enemy->dead() && enemy->huntPlayer) {
      const glm::vec3 p = enemy->transform().position();
      metres.push_back(static_cast<int>(glm::length(glm::vec2(p.x - at.x, p.z - at.z))));
    }
  std::sort(metres.begin(), metres.end());
  // Set before the early return, so the caller also gets its count of 0.
  hunters = static_cast<int>(metres.size());
  if (metres.empty()) return "none";
  std::string text;
  for (int m : metres) text += std::to_string(m) + " ";
  return text + "m";
}

// ", weapon 5 with 12 + 90 rounds": the weapon in hand, its magazine and the rounds to reload it.
std::string InHand(GameManager& gm) {
  // An index below 0 means no weapon in hand, so it is tested before current() is asked for one.
  if (!gm.weapon || gm.weapon->currentWeapon() < 0) return "";
  const kit::Weapon& weapon = gm.weapon->current();
  return ", weapon " + std::to_string(gm.weapon->currentWeapon()) + " with " +
         std::to_string(weapon.bulletsLeft) + " + " + std::to_string(weapon.ammo) + " rounds";
}

// The hunting robot nearest `at` over the ground, if any.
kit::Enemy* NearestHunter(engine::Scene& scene, const glm::vec3& at) {
  kit::Enemy* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>()) {
    if (enemy->dead() || !enemy->huntPlayer) continue;
    const glm::vec3 p = enemy->transform().position();
    const float d = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    if (!nearest || d < nearestDistance) nearest = enemy, nearestDistance = d;
  }
  return nearest;
}

// ", on the mesh, replans 2, its way ends 1 m from the bot": how the robot walks to `at`.
std::string HunterWay(engine::Scene& scene, kit::Enemy& robot, const glm::vec3& at) {
  const auto* brain = robot.GetComponent<kit::RobotController>();
  if (!brain) return "";
  std::string text = brain->onMesh() ? ", on the mesh" : ", off the mesh";
  text += ", replans " + std::to_string(brain->replans());
  if (kit::Navigation* navigation = kit::NavigationOf(scene); navigation && brain->onMesh()) {
    // Planned here from the robot to the bot, not read from its controller; the gap is then
    // measured from the way's last point, height included.
    const std::vector<glm::vec3> way = navigation->Route(robot.transform().position(), at);
    text += way.empty()
                ? ", no way from where it stands"
                : ", its way ends " + std::to_string(static_cast<int>(glm::distance(way.back(), at))) +
                      " m from the bot";
  }
  return text;
}

}  // namespace

void LevelTrace::Start() {
  *this = LevelTrace{};
  // The reset above zeroes the start time too, so it is set after it.
  startTime_ = engine::Time::time();
}

void LevelTrace::Note(std::string event) {
  events_.push_back(std::move(event));
  if (events_.size() > kKeptEvents) events_.pop_front();
}

void LevelTrace::Frame(engine::Scene& scene, GameManager& gm, const PilotChoice& choice) {
  if (!gm.player || !gm.weapon) return;
  const kit::WeaponInventory& inventory = *gm.weapon;
  const int weapon = inventory.currentWeapon();
  const int magazine = weapon >= 0 ? inventory.weapons[weapon].bulletsLeft : -1;
  // Only a drop in the same weapon's magazine counts: 30 to 28 adds 2. A reload raises it and a
  // switch changes the weapon, so both just set a new base for the next frame.
  if (weapon == lastWeapon_ && magazine < lastMagazine_) roundsFired_ += lastMagazine_ - magazine;
  lastWeapon_ = weapon;
  lastMagazine_ = magazine;
  int hunters = 0;
  const glm::vec3 at = gm.player->transform().position();
  const std::string distances = HunterDistances(scene, at, hunters);
  mostHunters_ = std::max(mostHunters_, hunters);
  const float hitPoints = gm.player->hitPoints;
  // Below 0 no hit points have been kept yet, so the level's first frame only sets the base and
  // notes no hit or heal.
  if (lastHitPoints_ >= 0.0f && hitPoints < lastHitPoints_) {
    const kit::DamageInfo& hit = gm.player->lastDamage();
    // A blast says how far off it went and whether the bot's own round or rocket set it off.
    const std::string blast = hit.blast()
                                  ? ", " + std::to_string(static_cast<int>(glm::distance(hit.point, at))) +
                                        " m off" + (hit.byPlayer ? " set off by the bot" : "")
                                  : "";
    // The loss is rounded and the rest cut off: from 40.2 to 31.6 reads "hit 9 -> 31 HP". Being
    // under 45, that hit also carries the bot's choice; one from 90 to 80 would not, unless it was
    // a blast.
    Note(Stamp(startTime_) + (hit.blast() ? " blast " : " hit ") +
         std::to_string(static_cast<int>(std::lround(lastHitPoints_ - hitPoints))) + " -> " +
         std::to_string(static_cast<int>(hitPoints)) + " HP" + blast + ", hunters " + distances +
         (hit.blast() || hitPoints < kLowHitPoints ? "; the bot " + Describe(choice) : ""));
  } else if (lastHitPoints_ >= 0.0f && hitPoints > lastHitPoints_) {
    Note(Stamp(startTime_) + " healed to " + std::to_string(static_cast<int>(hitPoints)) + " HP");
  }
  lastHitPoints_ = hitPoints;
  if (gm.enemiesKilled != lastKills_) {
    lastKills_ = gm.enemiesKilled;
    // The rounds are the level's total so far, not those spent on this kill; kills within one
    // frame share a note.
    Note(Stamp(startTime_) + " kill " + std::to_string(lastKills_) + ", " + std::to_string(roundsFired_) +
         " rounds fired");
  }
}

void LevelTrace::StandOff(engine::Scene& scene, GameManager& gm, int secondsSinceKill,
                          const std::string& choice) {
  if (!gm.player) return;
  int hunters = 0;
  const glm::vec3 at = gm.player->transform().position();
  const std::string distances = HunterDistances(scene, at, hunters);
  std::string event = Stamp(startTime_) + " no kill for " + std::to_string(secondsSinceKill) + " s at (" +
                      std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.z)) +
                      "), hunters " + distances + ", " + std::to_string(roundsFired_) + " rounds fired" +
                      InHand(gm) + "; the bot " + choice;
  kit::Enemy* nearest = NearestHunter(scene, at);
  if (nearest) {
    const glm::vec3 p = nearest->transform().position();
    // The distance moved means something only for the same robot as last time. Position and time
    // of the last note are read here, before they are overwritten below.
    if (standOffHunter_.get() == nearest)
      event += "; the nearest hunter moved " +
               std::to_string(static_cast<int>(glm::distance(p, standOffHunterAt_))) + " m in " +
               std::to_string(static_cast<int>(engine::Time::time() - standOffTime_)) + " s";
    else
      event += "; the nearest hunter";
    event +=
        ", " + std::to_string(static_cast<int>(nearest->hitPoints)) + " HP" + HunterWay(scene, *nearest, at);
    standOffHunterAt_ = p;
  }
  // With no hunter this clears the reference, so the next one found starts without a distance and
  // the old position is not used.
  standOffHunter_.Reset(nearest);
  standOffTime_ = engine::Time::time();
  Note(std::move(event));
}

LostLevel LevelTrace::Lost(engine::Scene& scene, GameManager& gm, bool gunsDry) const {
  LostLevel lost;
  // The stored level counts from 0: a stored 0 is reported as level 1.
  lost.level = storage::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) + 1;
  lost.killed = gm.enemiesKilled;
  // NoOfEnemies is added to the kills, so it must hold the robots left, not the level's total.
  lost.robots = gm.enemiesKilled + gm.NoOfEnemies;
  lost.seconds = static_cast<int>(engine::Time::time() - startTime_);
  // The level is lost once the player is down to its last hit points or none.
  if (gm.player && gm.player->hitPoints < gm.player->maxHitPoints)
    lost.fell = gm.player->lastDamage().blast() ? "blast" : "shot";
  const PickupsLeft left = PickupsLeftIn(scene);
  lost.medikitsLeft = left.medikits;
  // Dry guns alone do not count while a box is left in the level's area to refill them.
  lost.outOfRounds = gunsDry && left.boxes == 0;
  lost.roundsFired = roundsFired_;
  lost.headshots = gm.NoOfHeadShots;
  lost.mostHunters = mostHunters_;
  lost.events.assign(events_.begin(), events_.end());
  return lost;
}

}  // namespace app
