/*
 * Runs a clock for each sound from frame time and mirrors its gain, place and hold onto a mixer
 * voice. Play and PlayOneShot make sounds through Begin; Update then moves each on with Advance
 * and passes it to SyncDevice, or to End once it has finished. Whether the mixer found a free
 * voice is never checked, so timing does not depend on the device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace audio {
namespace {
// clamp lets NaN through, so it is caught first; infinity gives 0, not 1.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  const double seconds = double(engine::Time::unscaledDeltaTime());
  if (main_.clip) {
    // A held voice advances by zero but is still synced, so a change of volume or the end of the
    // hold reaches the device.
    if (Advance(main_, Held(main_) ? 0.0 : seconds))
      SyncDevice(main_);
    else
      End(main_);
  }
  std::erase_if(oneShots_, [&](Voice& voice) {
    if (Advance(voice, Held(voice) ? 0.0 : seconds)) {
      SyncDevice(voice);
      return false;
    }
    // Voice has no destructor to stop its sound, so without this the mixer slot would stay taken
    // after the erase.
    End(voice);
    return true;
  });
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    engine::Debug::LogWarning("cannot play a disabled audio source on " + gameObject().name());
    return;
  }
  End(main_);
  // Cleared before Begin, which reads it through Held; one-shots paused along with the clip are
  // let go at the next Update.
  paused_ = false;
  if (CanPlay(clip)) main_ = Begin(clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    engine::Debug::LogWarning("cannot play a disabled audio source on " + gameObject().name());
    return;
  }
  if (!CanPlay(oneShot)) return;
  if (int(oneShots_.size()) >= kMaxOneShots) {
    End(oneShots_.front());
    oneShots_.erase(oneShots_.begin());
  }
  oneShots_.push_back(Begin(std::move(oneShot), volumeScale, false));
}

void AudioSource::Stop() {
  End(main_);
  for (Voice& voice : oneShots_) End(voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
  if (main_.clip) SyncDevice(main_);
  for (Voice& voice : oneShots_) SyncDevice(voice);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (main_.clip) SyncDevice(main_);
  for (Voice& voice : oneShots_) SyncDevice(voice);
}

// A sound in space belongs to the world, which stands still while game time does (the pause
// dialog, the outcome dialogs); music and interface sounds go on.
bool AudioSource::Held(const Voice& voice) const {
  return paused_ || AudioListener::pause || (voice.inSpace && engine::Time::timeScale == 0.0f);
}

bool AudioSource::CanPlay(const std::shared_ptr<const AudioClip>& sound) {
  return sound && sound->samples() > 0;
}

float AudioSource::GainOf(const Voice& voice) const {
  if (mute) return 0.0f;
  // The scale may exceed 1 to offset a low volume: with the listener at 1, volume 0.5 and scale 3
  // give 1.5, clipped to 1.
  return Unit(Unit(volume) * Unit(AudioListener::volume) *
              (std::isfinite(voice.volumeScale) ? voice.volumeScale : 0));
}

StereoGain AudioSource::EarsNow() const {
  if (attenuation.rolloff == Rolloff::None) return {};
  return Spatialize(attenuation, transform().position(), AudioListener::position, AudioListener::right);
}

StereoGain AudioSource::heard() const {
  Voice full;
  const float gain = GainOf(full);
  const StereoGain ears = EarsNow();
  return {gain * ears.left, gain * ears.right};
}

AudioSource::Voice AudioSource::Begin(std::shared_ptr<const AudioClip> sound, float volumeScale,
                                      bool looping) const {
  Voice voice;
  voice.clip = std::move(sound);
  voice.volumeScale = volumeScale;
  voice.loop = looping;
  voice.gain = GainOf(voice);
  voice.inSpace = attenuation.rolloff != Rolloff::None;
  // Held reads inSpace, so that is set first.
  voice.heldOnDevice = Held(voice);
  voice.device =
      mixer::Start(voice.clip, looping, voice.gain, attenuation, transform().position(), voice.heldOnDevice);
  return voice;
}

bool AudioSource::Advance(Voice& voice, double seconds) {
  const double length = voice.clip->length();
  voice.played += seconds;
  if (voice.played < length) return true;
  if (!voice.loop) return false;
  // CanPlay keeps out empty clips, so length is above zero. The overshoot is kept: 1.9 s plus 0.5
  // s in a 2 s loop gives 0.4 s.
  voice.played = std::fmod(voice.played, length);
  return true;
}

void AudioSource::SyncDevice(Voice& voice) {
  const bool held = Held(voice);
  const float gain = GainOf(voice);
  if (gain != voice.gain) {
    voice.gain = gain;
    mixer::SetGain(voice.device, gain);
  }
  // Sent even when the source stands still, because the call also updates the listener.
  if (voice.inSpace) mixer::SetPosition(voice.device, transform().position());
  if (held != voice.heldOnDevice) {
    voice.heldOnDevice = held;
    mixer::SetPaused(voice.device, held);
  }
}

void AudioSource::End(Voice& voice) {
  mixer::Stop(voice.device);
  voice = Voice{};
}

}  // namespace audio
