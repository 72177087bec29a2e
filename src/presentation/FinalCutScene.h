#pragma once
// The closing shot after the last level: 2 s after it is shown the animator's second layer comes
// in, and a second later the "good luck" voice is switched on. Both waits are in real time, since the
// won level has frozen game time.
#include "platform/engine/Component.h"

namespace audio {
class AudioSource;
}

class FinalCutScene : public engine::Component {
 public:
  static constexpr float kLayerAfter = 2.0f;  // seconds of real time
  static constexpr float kVoiceAfter = 1.0f;  // seconds of real time, after the layer

  /// The voice, enabled at the end.
  audio::AudioSource* goodluck = nullptr;

 protected:
  void OnEnable() override;

 private:
  engine::Routine RaiseLayer();
  engine::Routine EnableVoice();
};
