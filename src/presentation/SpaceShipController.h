#pragma once
// The intro of a new player's first level, run from the ship: it glides in and lands, smoke rises,
// the robots appear as the view cuts to the second camera, and three mission texts type out with a
// click per character. The level begins when the gliding camera hands over or the player skips.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}
class GameManager;

class SpaceShipController : public engine::Component {
 public:
  static constexpr float kSecondsPerCharacter = 0.04f;  // game time
  static constexpr float kSmokeAfterLanding = 2.5f;     // seconds of game time
  static constexpr float kRobotsAfterSmoke = 2.5f;      // seconds of game time
  static constexpr float kPauseBetweenTexts = 2.0f;     // seconds of game time

  /// The three mission texts, typed into missionText, missionText2 and missiontext3.
  std::string helpText;
  std::string helpText2;
  std::string helpText3;
  /// The ship's animator; its trigger "flag" plays the touch-down.
  anim::Animator* shipAnim = nullptr;
  /// The landing point: where the ship ends up, and how it is turned there.
  engine::Transform* trans1 = nullptr;
  /// Glide rate per second: each frame covers frame time × speed of the remaining way.
  float speed = 1.0f;
  /// Shown at the robots step, in order.
  std::vector<engine::GameObject*> robots;
  /// Shown 2.5 s after landing.
  engine::GameObject* smoke = nullptr;
  /// The landing-zone marks, shown while the ship is between 1 and 5 units from its point.
  engine::GameObject* decals = nullptr;
  GameManager* gManager = nullptr;
  /// The first camera, hidden at the robots step, and the second, shown then.
  engine::GameObject* cam1 = nullptr;
  engine::GameObject* cam2 = nullptr;
  /// The mission-text panel.
  engine::GameObject* StartingHelpText = nullptr;
  /// Where the texts type; an audio source on each one's object is its typing click.
  ui::Text* missionText = nullptr;
  ui::Text* missionText2 = nullptr;
  ui::Text* missiontext3 = nullptr;
  /// Set once, when the ship lands.
  bool flag = false;
  /// The intro's own sound, enabled at the robots step.
  audio::AudioSource* audio = nullptr;

 protected:
  void Start() override;
  void Update() override;

 public:
  /// Ends the intro and starts the level; only the first call acts.
  void StartLevel();
  /// Bound to the intro's skip button.
  void SkipButtonPressed() { StartLevel(); }
  /// Scheduled 2.5 s after landing.
  void CutSceneAnim();
  /// Scheduled 2.5 s after the smoke.
  void ShowRobots();

  engine::Routine Typer(std::string instruction);
  engine::Routine Typer2(std::string instruction);
  engine::Routine Typer3(std::string instruction);

 private:
  // The typing every mission text shares: a short beat, then a click and a character at a time.
  engine::Routine TypeInto(ui::Text* widget, std::string instruction);
  void SetFireButtonsRespond(bool respond);

  bool levelStarted_ = false;
};
