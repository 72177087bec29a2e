#pragma once
// The bot's hands in one level: it reads the scene (dialogs, the player, the robots, medikits),
// then drives the virtual sticks and buttons and clicks the dialogs' buttons before each frame.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Scene;
}
namespace kit {
class Enemy;
enum class PickupKind;
}  // namespace kit
class GameManager;
class UIManager;

namespace app {

enum class LevelOutcome { Playing, Won, Lost };

class AutoplayPilot {
 public:
  /// Whether to press next level when the won dialog shows (false: leave it open).
  bool pressNextLevel = true;

  /// Decides this frame's input for the level of `scene`; call once before each frame.
  void Step(engine::Scene& scene);
  /// Set once the won or lost dialog of the current level has shown.
  LevelOutcome outcome() const { return outcome_; }
  /// The bot pressed next level (or restart) and the level is being left.
  bool leaving() const { return leaving_; }
  /// Levels given up and restarted because no robot was killed for too long.
  int stuckRestarts() const { return stuckRestarts_; }
  /// Lets go of every stick and button.
  static void ReleaseAll();

 private:
  void StartLevel(engine::Scene& scene);
  bool HandleDialogs(GameManager& gm, UIManager& ui);
  void Fight(engine::Scene& scene, GameManager& gm);
  kit::Enemy* ChooseTarget(engine::Scene& scene, const glm::vec3& eye) const;
  /// A spot near `target` from where it can be seen, as close to the player as can be.
  glm::vec3 FlankPoint(engine::Scene& scene, GameManager& gm, kit::Enemy& target) const;
  /// Goes for the nearest pickup of `kind` and uses it; false when none is left.
  bool SeekPickup(engine::Scene& scene, GameManager& gm, kit::PickupKind kind);
  /// Heads for `goal` up to `keepDistance` metres from it, `circle` (0 to 1) sideways around it;
  /// `alongMesh` follows the way round cover over the robots' navigation mesh, when there is one.
  void Walk(GameManager& gm, const glm::vec3& goal, float keepDistance, float circle,
            bool alongMesh = false);
  /// Turns the look toward `point`; returns the aim error in degrees.
  float Aim(GameManager& gm, const glm::vec3& point);

  engine::Scene* scene_ = nullptr;
  LevelOutcome outcome_ = LevelOutcome::Playing;
  bool leaving_ = false;
  int waitFrames_ = 0;    // frames to let pass before the next dialog click
  int stableFrames_ = 0;  // frames the mission text has not grown
  std::size_t typedLength_ = 0;
  bool fireHeld_ = false;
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
  // Robots gone after too long without a kill, skipped until the next kill.
  std::vector<const kit::Enemy*> passedOver_;
  const kit::Enemy* currentTarget_ = nullptr;
  int framesOnTarget_ = 0;
  // The way to where the bot walks, over the robots' navigation mesh.
  std::vector<glm::vec3> route_;
  glm::vec3 routeGoal_{0.0f};
  int routeFrames_ = 0;
  // Where to shoot from when cover hides the target, refreshed now and then.
  glm::vec3 flank_{0.0f};
  const kit::Enemy* flankTarget_ = nullptr;
  int flankFrames_ = 0;
};

}  // namespace app
