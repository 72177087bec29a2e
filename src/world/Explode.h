#pragma once
// A timed blast set-piece: each time it is shown it shows its parts, waits in real time (so it
// goes off on cue even while the game is paused), breaks its target apart and clears away.
#include "platform/engine/Component.h"

class Explode : public engine::Component {
 public:
  /// Seconds of real time from being shown to the blast.
  float WaitToExplode = 2.0f;
  /// Broken into fragments by the blast.
  engine::GameObject* BlastTarget = nullptr;
  /// The set-piece's container: shown at the start, hidden 0.2 s after the blast.
  engine::GameObject* BlastTargetparent = nullptr;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Blast();
};
