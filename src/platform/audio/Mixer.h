#pragma once
// The audio sources' way to the sound device (platform-internal): each sounding clip is one voice,
// an OpenAL source of its own. A voice in space is placed in the world and fades by its curve
// through the device's distance model; one with Rolloff::None goes straight to both ears. Every
// call is safe without a device: Start hands back an empty voice and the rest do nothing with it.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/audio/Spatial.h"

namespace audio {

class AudioClip;

namespace mixer {

/// A playing voice on the device. The ticket tells it apart from whatever plays on the same
/// OpenAL source later, so a finished sound never touches another one.
struct Voice {
  int slot = -1;
  std::uint64_t ticket = 0;
};

/// Starts `clip` from its beginning at `gain` (0 to 1), heard by `curve` from `position` (world
/// space), held until SetPaused(false) when `paused`; an empty voice without a device or a free
/// source. The listener is where AudioListener says it is now.
Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, const Attenuation& curve,
            const glm::vec3& position, bool paused);
void SetGain(const Voice& voice, float gain);
/// Moves the voice to `position` and the listener to where AudioListener says it is now; a voice
/// with Rolloff::None stays in the listener's ears.
void SetPosition(const Voice& voice, const glm::vec3& position);
void SetPaused(const Voice& voice, bool paused);
/// Silences the voice and frees its source.
void Stop(Voice& voice);

}  // namespace mixer
}  // namespace audio
