#pragma once
// The bot's hands in one level: it reads the scene (dialogs, the player, the robots, medikits),
// then drives the virtual sticks and buttons and clicks the dialogs' buttons before each frame.
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "app/AutoplayAim.h"
#include "app/AutoplayChoice.h"
#include "app/AutoplayDodge.h"
#include "app/AutoplayExplosives.h"
#include "app/AutoplayLevelTrace.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Scene;
}
namespace kit {
class Enemy;
class Pickup;
struct Weapon;
enum class PickupKind;
}  // namespace kit
class GameManager;
class UIManager;

namespace app {

enum class LevelOutcome { Playing, Won, Lost };

/// How much the bot likes a weapon in a fight: the damage it pours out per second. Blast
/// weapons score nothing here: the bot keeps one only while its guns are dry, for far, clear
/// shots.
float BotWeaponValue(const kit::Weapon& weapon);
/// Whether the weapon goes off in a blast that reaches its shooter when it strikes close.
bool IsBlastWeapon(const kit::Weapon& weapon);
/// Whether the weapon fires rounds along rays (no blast, no blade).
bool IsGun(const kit::Weapon& weapon);

class AutoplayPilot {
 public:
  /// Whether to press next level when the won dialog shows (false: leave it open).
  bool pressNextLevel = true;
  /// Once the level has started, leave it for the main menu (through the pause dialog) to
  /// shop; the level is played after the store. Cleared when the bot leaves.
  bool shopFirst = false;

  /// Decides this frame's input for the level of `scene`; call once before each frame.
  void Step(engine::Scene& scene);
  /// Set once the won or lost dialog of the current level has shown.
  LevelOutcome outcome() const { return outcome_; }
  /// The bot pressed next level (or restart) and the level is being left.
  bool leaving() const { return leaving_; }
  /// The last level is won: its won dialog offers no next level.
  bool campaignOver() const { return campaignOver_; }
  /// Levels given up and restarted because no robot was killed for too long.
  int stuckRestarts() const { return stuckRestarts_; }
  /// What the level last lost came to (set as its lost dialog shows).
  const LostLevel& lostLevel() const { return lostLevel_; }
  /// What each level given up for want of a kill came to, as it was given up.
  const std::vector<LostLevel>& stuckLevels() const { return stuckLevels_; }
  /// What the bot chose to do in its last frame of play.
  const PilotChoice& choice() const { return choice_; }
  /// Rounds fired in the level being played or just ended.
  int roundsFired() const { return trace_.roundsFired(); }
  /// Lets go of every stick and button.
  static void ReleaseAll();

 private:
  void StartLevel(engine::Scene& scene);
  bool HandleDialogs(GameManager& gm, UIManager& ui);
  /// Logs how the level ended: the kills, the rounds left of each owned weapon, the pickups left.
  void LogOutcome(GameManager& gm) const;
  void Fight(engine::Scene& scene, GameManager& gm);
  /// The robot to fight (see TargetScore); also notes the way out from the hunting robots nearer
  /// than keepOff_ (away_) and whether any of them can shoot the bot (threatened_).
  kit::Enemy* ChooseTarget(engine::Scene& scene, const glm::vec3& eye);
  /// A spot inside the level's area from where `target` can be seen and shot with a weapon of
  /// `range` metres, as close to the player as can be.
  glm::vec3 FlankPoint(engine::Scene& scene, GameManager& gm, kit::Enemy& target, float range) const;
  /// The medikit or ammunition box to go for now, if any; `targetInSight` holds off a medikit
  /// while the bot is not yet nearly dead.
  kit::Pickup* PickupToFetch(engine::Scene& scene, GameManager& gm, bool targetInSight);
  /// The nearest pickup of `kind` left in the level's area, if any, but for those given up.
  kit::Pickup* NearestPickup(engine::Scene& scene, GameManager& gm, kit::PickupKind kind) const;
  /// Whether `pickup` is left to take in the level's area and not given up.
  bool Fetchable(const kit::Pickup& pickup) const;
  /// Where the bot waits for hunters in this level (see HomeSpot), found at its first need.
  const glm::vec3& Home();
  /// Looks at `pickup` and presses use once it can be taken.
  void TakePickup(GameManager& gm, kit::Pickup& pickup);
  /// Heads for `goal` up to `keepDistance` metres from it, `circle` (0 to 1) sideways around it;
  /// `alongMesh` follows the way round cover over the robots' navigation mesh, when there is one.
  void Walk(GameManager& gm, const glm::vec3& goal, float keepDistance, float circle, bool alongMesh = false);
  /// Turns the look toward `point`; returns the aim error in degrees, the kick of the last shots
  /// included.
  float Aim(GameManager& gm, const glm::vec3& point);
  /// Whether a blast fired now would reach the bot: the target, or what the aim strikes
  /// first, within a blast's reach.
  bool BlastWouldReach(engine::Scene& scene, GameManager& gm, const glm::vec3& target) const;
  /// Switches (by the HUD's switch button) toward the best owned gun with rounds: off a blast
  /// weapon unless every gun is dry and the shot is far (not `blastClose`), and up from a weaker
  /// gun at any time.
  /// While `refill_` names a gun, switches to it instead. Whether the weapon in hand is the one
  /// to fire (a blast weapon is fired at nobody on the way to another).
  /// With a `target` robot `distance` metres off, a gun is worth the fewer rounds it takes.
  bool ChooseWeapon(engine::Scene& scene, GameManager& gm, bool blastClose, const RobotSilhouette* target,
                    float distance);
  /// Whether every owned gun is nearly out of rounds.
  static bool GunsDry(GameManager& gm);
  /// The best owned gun, when it holds the rounds of an ammunition box left to fetch in full; -1
  /// otherwise.
  int GunToRefill(engine::Scene& scene, GameManager& gm) const;
  /// Presses the HUD's weapon switch button, which raises the next owned weapon (none in level 1).
  void PressSwitch(engine::Scene& scene);

  engine::Scene* scene_ = nullptr;
  std::size_t sceneLoads_ = 0;
  LevelOutcome outcome_ = LevelOutcome::Playing;
  bool leaving_ = false;
  bool campaignOver_ = false;
  int waitFrames_ = 0;    // frames to let pass before the next dialog click
  int stableFrames_ = 0;  // frames the mission text has not grown
  std::size_t typedLength_ = 0;
  bool fireHeld_ = false;
  glm::vec2 bearing_{0.0f};  // degrees across and up to where the bot aimed a frame ago
  bool zoomHeld_ = false;
  int switchWaitFrames_ = 0;  // frames before the next press of the switch button
  int refill_ = -1;           // the gun the bot takes to an ammunition box, -1 for none
  float keepOff_ = 0.0f;      // metres the bot keeps the hunting robots off
  glm::vec3 away_{0.0f};      // away from hunting robots nearer than that
  bool threatened_ = false;   // a hunting robot has a line of fire to the bot
  bool inReach_ = false;      // a hunting robot is within its rifle's reach of the bot
  glm::vec3 shooter_{0.0f};   // where the nearest of those stands
  Dodge dodge_;
  PilotChoice choice_;
  LevelTrace trace_;
  LostLevel lostLevel_;
  std::vector<LostLevel> stuckLevels_;
  bool takingPickup_ = false;  // beside the pickup it fetches
  ExplosiveWatch explosives_;
  bool useHeld_ = false;
  // Getting unstuck: where the player stood at the last check and how long to sidestep.
  glm::vec3 lastCheck_{0.0f};
  int checkFrames_ = 0;
  int sidestepFrames_ = 0;
  float sidestep_ = 1.0f;
  // Giving up a level that makes no progress.
  int lastKills_ = 0;
  int framesSinceKill_ = 0;
  int stuckRestarts_ = 0;
  float lastHitPoints_ = 0.0f;     // the player's, a frame ago
  std::optional<glm::vec3> home_;  // the level's waiting spot, once found
  // Pickups the bot stood by too long without taking them, left alone for the rest of the level.
  std::vector<const kit::Pickup*> givenUpPickups_;
  const kit::Pickup* tryingPickup_ = nullptr;
  int tryingFrames_ = 0;
  // Standing robots out of view too long, skipped until the next kill.
  std::vector<const kit::Enemy*> passedOver_;
  // The target and the one the flank was planned for are held by handles: a robot spawned where a
  // killed one lay in memory is another robot, not the one remembered.
  engine::Ref<const kit::Enemy> currentTarget_;
  int framesUnseen_ = 0;  // frames the target has been out of view
  // The way to where the bot walks, over the robots' navigation mesh.
  std::vector<glm::vec3> route_;
  glm::vec3 routeGoal_{0.0f};
  int routeFrames_ = 0;
  // Where to shoot from when cover hides the target, refreshed now and then.
  glm::vec3 flank_{0.0f};
  engine::Ref<const kit::Enemy> flankTarget_;
  int flankFrames_ = 0;
};

}  // namespace app
