#pragma once
// A sound emitter on an object: plays its clip (once or looping) and any number of overlapping
// one-shots, at its volume, unless muted. Playback runs on real time, so music and interface
// sounds go on while game time is frozen; sounds in space hold with the world, and
// AudioListener::pause holds them all. The state is the same with or
// without a sound device: a sound that is not looping stops when its clip's length has played.
// A source with a rolloff is heard from where it stands, as it moves: fainter with distance from
// the listener and from its side (all round the head in headphone mode); one without is heard
// alike in both ears (music, interface sounds, voices).
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Spatial.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSource : public engine::Component {
 public:
  ~AudioSource() override;

  /// What Play plays; a change takes effect at the next Play.
  std::shared_ptr<const AudioClip> clip;
  /// Loudness, 0 to 1 (values outside are clipped); applied at once, one-shots included.
  float volume = 1.0f;
  /// Silences the source while it keeps playing.
  bool mute = false;
  /// Whether Play repeats the clip until stopped; read when Play starts.
  bool loop = false;
  /// Play the clip whenever the source becomes enabled.
  bool playOnAwake = true;
  /// How it fades with distance from the listener; Rolloff::None is heard alike everywhere.
  /// Read when each sound starts.
  Attenuation attenuation;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 public:
  /// Starts the clip from its beginning (again, if it was playing). Ignored with a warning on a
  /// disabled source; without a clip or with an empty one nothing plays.
  void Play();
  /// Plays `oneShot` once over whatever already plays, at `volumeScale` times the volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  /// Ends the clip and every one-shot.
  void Stop();
  /// Holds everything where it is until UnPause (or Play, or Stop).
  void Pause();
  void UnPause();
  /// The clip or a one-shot is sounding (false while paused).
  bool isPlaying() const { return !paused_ && (main_.clip || !oneShots_.empty()); }
  /// Each ear's gain for this source where it stands now (volume, listener and place together),
  /// whether or not anything plays; a one-shot is heard at this times its volume scale.
  StereoGain heard() const;

  /// One-shots of one source that sound at once; a further one ends the oldest.
  static constexpr int kMaxOneShots = 8;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    bool loop = false;
    double played = 0.0;   // seconds into the clip
    float gain = 0.0f;     // last gain sent to the device
    bool inSpace = false;  // placed where the source stands
    bool heldOnDevice = false;
    mixer::Voice device;
  };
  static bool CanPlay(const std::shared_ptr<const AudioClip>& sound);
  float GainOf(const Voice& voice) const;
  StereoGain EarsNow() const;
  Voice Begin(std::shared_ptr<const AudioClip> sound, float volumeScale, bool looping) const;
  // Advances the voice by `seconds`; false once a sound that does not loop has finished.
  static bool Advance(Voice& voice, double seconds);
  bool Held(const Voice& voice) const;
  void SyncDevice(Voice& voice);
  static void End(Voice& voice);

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace audio
