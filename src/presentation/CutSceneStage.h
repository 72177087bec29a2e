#pragma once
// Gives a closing display the screen: while it is shown the level's HUD is hidden. After the last
// level the won dialog follows once the closing line and the voice are done, or at once when the
// player taps "继续". It counts real time, since the won level has frozen game time.
#include <vector>

#include "platform/engine/Component.h"

class CutSceneStage : public engine::Component {
 public:
  static constexpr float kDialogAfter = 6.0f;  // seconds of real time

  /// Hidden while the cut scene is shown (the HUD).
  std::vector<engine::GameObject*> hiddenWhileShown;
  /// The cut scene's own texts and buttons, put away when the dialog comes.
  engine::GameObject* overlay = nullptr;
  /// Shown when the cut scene is over (the won dialog, from which the player leaves).
  engine::GameObject* followedBy = nullptr;

 protected:
  void OnEnable() override;

 public:
  /// Ends the cut scene: the overlay goes and the dialog comes; later calls do nothing.
  void Continue();

 private:
  engine::Routine FollowOn();
  bool over_ = false;
};
