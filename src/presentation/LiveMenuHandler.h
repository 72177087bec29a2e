#pragma once
// A slide show for menu screens: shows its objects one after another, each for its own time, and
// starts over after the last, while its object is shown or until it is stopped.
#include <vector>

#include "platform/engine/Component.h"

class LiveMenuHandler : public engine::Component {
 public:
  /// The slides, shown in turn.
  std::vector<engine::GameObject*> animScene;
  /// Seconds of game time each slide stays, by the same index. A slide without a time (or with a
  /// negative or non-finite one) stays for a single frame.
  std::vector<float> scenesTime;

 protected:
  void OnEnable() override;

 public:
  /// Starts a cycle from the first slide (beside any that runs; the first to finish restarts one).
  void StartLevelAnims();
  /// Stops the show; the slide on show stays shown.
  void StopLevelAnims();

 private:
  engine::Routine Cycle();
  float SecondsOf(size_t slide) const;
};
