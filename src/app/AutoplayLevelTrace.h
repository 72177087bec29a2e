#pragma once
// What the bot keeps of each level it plays, so that a lost level can be explained from the run's
// report alone: the rounds it fired and the kills, the most robots hunting it at once, how it fell
// (shot, blast, or out of rounds with every gun dry), and the last events before the end.
#include <deque>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/AutoplayChoice.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Scene;
}
namespace kit {
class Enemy;
}
class GameManager;

namespace app {

struct LostLevel {
  int level = 0;
  int killed = 0;
  int robots = 0;   // in the level, killed or not
  int seconds = 0;  // since the level loaded
  /// What took the player's last hit points: "shot", "blast" (its own or a barrel's), or ""
  /// when the player was not hurt.
  std::string fell;
  /// Every gun was nearly out of rounds and no ammunition box was left.
  bool outOfRounds = false;
  int roundsFired = 0;
  int headshots = 0;
  int medikitsLeft = 0;
  int mostHunters = 0;  // robots hunting the bot at once, at the most
  /// The last events, oldest first: "t=612 hit 9 -> 31 HP, hunters 14 36 m", "t=613 blast 31 -> 0
  /// HP, 4 m off set off by the bot, hunters 14 36 m", "t=615 kill 3, 9
  /// rounds fired", "t=700 no kill for 20 s at (60, -12), hunters 52 m; the bot waits at home, aims
  /// at a hunter 52 m off in sight, holds fire: far; the nearest hunter moved 0 m in 10 s, on the
  /// mesh, replans 2, its way ends 1 m from the bot".
  std::vector<std::string> events;
};

class LevelTrace {
 public:
  /// Forgets the level before.
  void Start();
  /// Notes this frame's play: rounds fired, kills, hits taken, hunters; a blast that hurt the bot,
  /// or a hit that left it low, with what the bot was doing (`choice`) as it was struck.
  void Frame(engine::Scene& scene, GameManager& gm, const PilotChoice& choice);
  /// Notes where the bot and the hunters stand while no robot is killed, what the bot is doing
  /// (`choice`, in words) and how the nearest hunter fares: how far it moved since the last note,
  /// whether it walks the navigation mesh, and how near the bot its way over the mesh ends.
  void StandOff(engine::Scene& scene, GameManager& gm, int secondsSinceKill, const std::string& choice);
  /// What the level came to, as it ends lost (or is given up).
  LostLevel Lost(engine::Scene& scene, GameManager& gm, bool gunsDry) const;
  int roundsFired() const { return roundsFired_; }

 private:
  void Note(std::string event);

  double startTime_ = 0.0;  // the game's clock as the level loaded
  int roundsFired_ = 0;
  int lastMagazine_ = -1;
  int lastWeapon_ = -1;
  int lastKills_ = 0;
  float lastHitPoints_ = -1.0f;
  int mostHunters_ = 0;
  std::deque<std::string> events_;
  // The nearest hunter at the last stand-off note, and where it stood then.
  engine::Ref<kit::Enemy> standOffHunter_;
  glm::vec3 standOffHunterAt_{0.0f};
  double standOffTime_ = 0.0;
};

}  // namespace app
