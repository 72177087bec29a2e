#pragma once
// A one-off sound where something happened (a blast, a pickup taken): a short-lived object at
// that point carrying the sound, gone once the clip has played.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Spatial.h"

namespace engine {
class Scene;
}

namespace audio {

/// How the game's sounds in space fade: heard across a play area, faint at its far side.
inline constexpr Attenuation kWorldSound{Rolloff::Inverse, 4.0f, 80.0f};

/// Plays `clip` once at `position`; nothing without a clip.
void PlayClipAt(engine::Scene& scene, std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                const Attenuation& curve = kWorldSound, float volume = 1.0f);

}  // namespace audio
