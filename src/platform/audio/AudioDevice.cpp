// The sound device on OpenAL Soft, and the voices of Mixer.h on its sources.
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>  // loopback, HRTF, direct channels and per-source distance models

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Debug.h"

namespace audio {
namespace {

// A clip reaches the device as mono, placed in the world, or as stereo straight to the ears.
enum class Layout { InSpace, Direct };

// A clip converted to the device's format, kept while the device is open.
struct DeviceCopy {
  std::shared_ptr<const AudioClip> clip;  // keeps the key alive
  ALuint buffer = 0;
};

struct Slot {
  ALuint source = 0;
  std::uint64_t ticket = 0;  // 0: free
  bool inSpace = false;
  bool lost = false;  // placed nowhere (a position that is not a number): silent
  float gain = 0.0f;
  glm::vec3 position{NAN};  // as last sent
};

struct Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  // Extensions of OpenAL Soft that a browser's OpenAL may lack; without them interface sounds
  // pass through the listener's panning and every curve fades as the inverse one.
  bool directChannels = false;
  bool sourceDistanceModel = false;
  Headphones headphones = Headphones::Auto;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::map<std::pair<const AudioClip*, Layout>, DeviceCopy> copies;
  std::vector<Slot> slots;
  std::uint64_t nextTicket = 1;
  // The listener as last sent, in the game's axes.
  glm::vec3 heardAt{NAN}, facing{NAN}, crown{NAN};
};

// Never destroyed: sources that stop while the last scene is torn down at exit still find it.
Device& TheDevice() {
  static Device* device = new Device;
  return *device;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The game's axes have +Z ahead, OpenAL's have -Z ahead: mirroring Z turns one into the other.
void SetVector(ALuint source, ALenum what, const glm::vec3& v) { alSource3f(source, what, v.x, v.y, -v.z); }

std::vector<ALCint> Attributes(const Device& d) {
  std::vector<ALCint> attributes;
  if (d.loopback)
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                  ALC_FLOAT_SOFT,           ALC_FREQUENCY,   AudioDevice::kLoopbackFrequency};
  if (alcIsExtensionPresent(d.device, "ALC_SOFT_HRTF")) {
    attributes.push_back(ALC_HRTF_SOFT);
    attributes.push_back(d.headphones == Headphones::On    ? ALC_TRUE
                         : d.headphones == Headphones::Off ? ALC_FALSE
                                                           : ALC_DONT_CARE_SOFT);
  }
  attributes.push_back(0);
  return attributes;
}

void LogHrtf(const Device& d) {
  if (!alcIsExtensionPresent(d.device, "ALC_SOFT_HRTF")) return;
  ALCint on = ALC_FALSE;
  alcGetIntegerv(d.device, ALC_HRTF_SOFT, 1, &on);
  const ALCchar* name = on ? alcGetString(d.device, ALC_HRTF_SPECIFIER_SOFT) : nullptr;
  engine::Debug::Log(std::string("sound: HRTF ") +
                     (on ? "on (" + std::string(name ? name : "?") + ")" : "off"));
}

// Makes the context and the sources on a freshly opened device; closes the device on failure.
bool Begin(ALCdevice* device, bool loopback) {
  Device& d = TheDevice();
  d.device = device;
  d.loopback = loopback;
  d.context = alcCreateContext(device, Attributes(d).data());
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    engine::Debug::Log("no sound device: OpenAL made no context");
    if (d.context) alcDestroyContext(d.context);
    alcCloseDevice(device);
    d.device = nullptr;
    d.context = nullptr;
    return false;
  }
  alDopplerFactor(0.0f);  // the game's sounds are short and slow-moving; a pitch bend only blurs them
  d.directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
  d.sourceDistanceModel = alIsExtensionPresent("AL_EXT_source_distance_model");
  if (d.sourceDistanceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  for (int i = 0; i < AudioDevice::kChannels; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;  // fewer voices, still sound
    d.slots.push_back(Slot{source});
  }
  d.heardAt = d.facing = d.crown = glm::vec3(NAN);
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  engine::Debug::Log(std::string("sound: ") +
                     (loopback ? "loopback"
                      : name   ? name
                               : "output") +
                     ", " + std::to_string(d.slots.size()) + " voices");
  LogHrtf(d);
  return true;
}

ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, Layout layout) {
  Device& d = TheDevice();
  const auto key = std::make_pair(clip.get(), layout);
  if (auto it = d.copies.find(key); it != d.copies.end()) return it->second.buffer;
  const int channels = clip->channels(), frames = clip->samples(), out = layout == Layout::Direct ? 2 : 1;
  const std::vector<float>& data = clip->data();
  std::vector<ALshort> pcm(std::size_t(frames) * std::size_t(out));
  auto pcm16 = [](float s) { return ALshort(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); };
  for (int f = 0; f < frames; ++f) {
    const float* frame = &data[std::size_t(f) * std::size_t(channels)];
    if (out == 2 && channels == 2) {
      pcm[2 * std::size_t(f)] = pcm16(frame[0]);
      pcm[2 * std::size_t(f) + 1] = pcm16(frame[1]);
      continue;
    }
    float mono = 0.0f;  // a sound in space is heard from one point: its channels mixed down
    for (int c = 0; c < channels; ++c) mono += frame[c];
    const ALshort s = pcm16(mono / float(channels));
    for (int c = 0; c < out; ++c) pcm[std::size_t(f) * std::size_t(out) + std::size_t(c)] = s;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, out == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(ALshort)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    engine::Debug::LogWarning("cannot play sound " + clip->name() + ": OpenAL refused its samples");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  d.copies[key] = DeviceCopy{clip, buffer};
  return buffer;
}

// How the source fades: the same curve as Falloff, through OpenAL's clamped distance models.
void Shape(const Device& d, ALuint source, const Attenuation& curve) {
  const bool direct = curve.rolloff == Rolloff::None;
  alSourcei(source, AL_SOURCE_RELATIVE, direct ? AL_TRUE : AL_FALSE);
  if (d.directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, direct ? AL_TRUE : AL_FALSE);
  if (direct) {
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return;
  }
  const Reach reach = ReachOf(curve);
  float far = std::min(reach.far, FLT_MAX);  // an endless reach: OpenAL takes only finite distances
  // A linear curve with no room to fall is silent past its near distance, as Falloff has it.
  if (curve.rolloff == Rolloff::Linear && far <= reach.near) far = reach.near + 1e-3f;
  if (d.sourceDistanceModel)
    alSourcei(source, AL_DISTANCE_MODEL,
              curve.rolloff == Rolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
  alSourcef(source, AL_REFERENCE_DISTANCE, reach.near);
  alSourcef(source, AL_MAX_DISTANCE, far);
  alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

// The listener where AudioListener has it; a pose that is not a number, or a face and crown
// along one line, leaves the ears where they were.
void SyncListener(Device& d) {
  const glm::vec3 at = AudioListener::position, face = AudioListener::forward, crown = AudioListener::up;
  if (at == d.heardAt && face == d.facing && crown == d.crown) return;
  d.heardAt = at, d.facing = face, d.crown = crown;
  if (Finite(at)) alListener3f(AL_POSITION, at.x, at.y, -at.z);
  if (Finite(face) && Finite(crown) && glm::length(glm::cross(face, crown)) > 1e-6f) {
    const ALfloat orientation[6] = {face.x, face.y, -face.z, crown.x, crown.y, -crown.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

Slot* Owned(const mixer::Voice& voice) {
  Device& d = TheDevice();
  if (!d.context || voice.slot < 0 || voice.slot >= int(d.slots.size())) return nullptr;
  Slot& slot = d.slots[std::size_t(voice.slot)];
  return slot.ticket == voice.ticket ? &slot : nullptr;
}

void SendGain(const Slot& slot) { alSourcef(slot.source, AL_GAIN, slot.lost ? 0.0f : slot.gain); }

void Place(Slot& slot, const glm::vec3& position) {
  if (!slot.inSpace || position == slot.position) return;
  slot.position = position;
  const bool lost = !Finite(position);
  if (!lost) SetVector(slot.source, AL_POSITION, position);
  if (lost != slot.lost) {
    slot.lost = lost;
    SendGain(slot);
  }
}

}  // namespace

bool AudioDevice::Open() {
  if (isOpen()) return true;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string_view(driver) != "dummy") {
    if (ALCdevice* output = alcOpenDevice(nullptr)) {
      if (Begin(output, false)) return true;
    } else {
      engine::Debug::Log("no sound output: the game's sounds are mixed silently");
    }
  }
  return OpenLoopback();
}

bool AudioDevice::OpenLoopback() {
  if (isOpen()) return true;
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !supported || !render) {
    engine::Debug::Log("no sound device: OpenAL has no loopback device");
    return false;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    engine::Debug::Log("no sound device: OpenAL's loopback device did not open");
    return false;
  }
  if (!supported(device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    engine::Debug::Log("no sound device: OpenAL's loopback device cannot mix stereo samples");
    alcCloseDevice(device);
    return false;
  }
  TheDevice().render = render;
  return Begin(device, true);
}

void AudioDevice::Close() {
  Device& d = TheDevice();
  if (!d.context) return;
  for (Slot& slot : d.slots) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    alDeleteSources(1, &slot.source);
  }
  d.slots.clear();
  for (auto& [key, copy] : d.copies) alDeleteBuffers(1, &copy.buffer);
  d.copies.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(d.context);
  alcCloseDevice(d.device);
  d.context = nullptr;
  d.device = nullptr;
  d.loopback = false;
}

bool AudioDevice::isOpen() { return TheDevice().context != nullptr; }
bool AudioDevice::isLoopback() { return isOpen() && TheDevice().loopback; }

void AudioDevice::SetHeadphones(Headphones mode) {
  Device& d = TheDevice();
  if (mode == d.headphones) return;
  d.headphones = mode;
  if (!d.context || !alcIsExtensionPresent(d.device, "ALC_SOFT_HRTF")) return;
  auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(d.device, "alcResetDeviceSOFT"));
  if (!reset || !reset(d.device, Attributes(d).data()))
    engine::Debug::LogWarning("sound: the headphone mode could not be changed on this device");
  LogHrtf(d);
}

bool AudioDevice::hrtf() {
  const Device& d = TheDevice();
  if (!d.context || !alcIsExtensionPresent(d.device, "ALC_SOFT_HRTF")) return false;
  ALCint on = ALC_FALSE;
  alcGetIntegerv(d.device, ALC_HRTF_SOFT, 1, &on);
  return on == ALC_TRUE;
}

std::vector<float> AudioDevice::Render(int frames) {
  Device& d = TheDevice();
  if (!isLoopback() || frames <= 0) return {};
  std::vector<float> mix(std::size_t(std::min(frames, 60 * kLoopbackFrequency)) * 2);
  d.render(d.device, mix.data(), ALCsizei(mix.size() / 2));
  return mix;
}

namespace mixer {

Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, const Attenuation& curve,
            const glm::vec3& position, bool paused) {
  Device& d = TheDevice();
  if (!d.context || !clip || clip->samples() == 0) return {};
  alGetError();  // a refusal elsewhere must not read as this voice's
  auto free = std::find_if(d.slots.begin(), d.slots.end(), [](const Slot& s) { return s.ticket == 0; });
  if (free == d.slots.end()) return {};
  const ALuint buffer = BufferFor(clip, curve.rolloff == Rolloff::None ? Layout::Direct : Layout::InSpace);
  if (!buffer) return {};
  Slot& slot = *free;
  alSourcei(slot.source, AL_BUFFER, ALint(buffer));
  alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Shape(d, slot.source, curve);
  slot.inSpace = curve.rolloff != Rolloff::None;
  slot.lost = false;
  slot.position = glm::vec3(NAN);
  slot.gain = Unit(gain);
  SyncListener(d);
  Place(slot, position);
  SendGain(slot);
  if (!paused) alSourcePlay(slot.source);
  if (alGetError() != AL_NO_ERROR) {
    alSourceRewind(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    return {};
  }
  slot.ticket = d.nextTicket++;
  return Voice{int(free - d.slots.begin()), slot.ticket};
}

void SetGain(const Voice& voice, float gain) {
  if (Slot* slot = Owned(voice)) {
    slot->gain = Unit(gain);
    SendGain(*slot);
  }
}

void SetPosition(const Voice& voice, const glm::vec3& position) {
  if (Slot* slot = Owned(voice)) {
    SyncListener(TheDevice());
    Place(*slot, position);
  }
}

void SetPaused(const Voice& voice, bool paused) {
  Slot* slot = Owned(voice);
  if (!slot) return;
  ALint state = AL_STOPPED;
  alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(slot->source);
  // A sound the device has already finished is not started again.
  if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(slot->source);
}

void Stop(Voice& voice) {
  if (Slot* slot = Owned(voice)) {
    alSourceRewind(slot->source);  // back to the initial state, so a voice that starts held waits there
    alSourcei(slot->source, AL_BUFFER, 0);
    slot->ticket = 0;
  }
  voice = {};
}

}  // namespace mixer
}  // namespace audio
