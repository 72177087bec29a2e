#pragma once
// The audio sources' way to the sound device (platform-internal). Every call is safe without a
// device: Start hands back an empty voice and the rest do nothing with it.
#include <cstdint>
#include <memory>

#include "platform/audio/Spatial.h"

namespace audio {

class AudioClip;

namespace mixer {

/// A playing voice on the device. The ticket tells it apart from whatever plays on the same
/// channel later, so a finished source never touches another source's sound.
struct Voice {
  int channel = -1;
  std::uint64_t ticket = 0;
};

/// Starts `clip` from its beginning at `gain` (0 to 1) with `ears` as its left-right balance;
/// an empty voice without a device or a free channel.
Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, StereoGain ears = {});
void SetGain(const Voice& voice, float gain);
/// The voice's left-right balance: each ear's gain, 0 to 1, over the voice's own gain.
void SetEars(const Voice& voice, StereoGain ears);
void SetPaused(const Voice& voice, bool paused);
/// Silences the voice and frees its channel.
void Stop(Voice& voice);

}  // namespace mixer
}  // namespace audio
