#pragma once
// The splash screen: reports "Splash", shows the splash for a while, then loads the next scene of
// the scene list.
#include "platform/engine/Component.h"

class StartNextScene : public engine::Component {
 public:
  /// Position in the scene list of the scene after the splash.
  int mNextScene = 1;
  /// How long the splash shows, in seconds of game time.
  float mPlaySceneInSeconds = 6.0f;

  engine::Routine PlayScene();

 protected:
  void Start() override;
};
