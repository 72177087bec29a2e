#pragma once
// A black overlay that, each time it is shown, fades from black to clear and hides itself: the
// intro's cut to the robots and its hand-over to the level dip through it. Real time, since the
// mission dialog freezes the game right after.
#include "platform/engine/Component.h"

class BlackOutFade : public engine::Component {
 public:
  /// Seconds of real time from black to clear.
  float fadeSeconds = 1.0f;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Fade();
};
