#include "platform/audio/SoundAt.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace audio {
namespace {

// Removes its object once its sound has ended (real time, as sounds play on while time stands).
class SoundAtPoint : public AudioSource {
 protected:
  void Update() override {
    AudioSource::Update();
    if (!isPlaying() && !AudioListener::pause) scene().Destroy(&gameObject());
  }
};

}  // namespace

void PlayClipAt(engine::Scene& scene, std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                const Attenuation& curve, float volume) {
  if (!clip || clip->samples() == 0) return;
  engine::GameObject* object = scene.CreateObject("SoundAt");
  object->transform().SetPosition(position);
  auto* sound = object->AddComponent<SoundAtPoint>();
  sound->attenuation = curve;
  sound->volume = volume;
  sound->playOnAwake = false;
  sound->PlayOneShot(std::move(clip));
}

}  // namespace audio
