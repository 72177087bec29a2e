// The sound device on SDL2_mixer, and the voices of Mixer.h on its channels.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Debug.h"

namespace audio {
namespace {

// A clip converted to the device's format, kept while the device is open.
struct DeviceCopy {
  std::shared_ptr<const AudioClip> clip;  // keeps the key alive
  std::vector<Uint8> pcm;
  Mix_Chunk* chunk = nullptr;
};

struct Device {
  bool open = false;
  bool startedAudioSubsystem = false;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  std::unordered_map<const AudioClip*, DeviceCopy> copies;
  std::array<std::uint64_t, AudioDevice::kChannels> tickets{};  // 0: channel free
  std::uint64_t nextTicket = 1;
};

// Never destroyed: sources that stop while the last scene is torn down at exit still find it.
Device& TheDevice() {
  static Device* device = new Device;
  return *device;
}

Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  Device& d = TheDevice();
  auto it = d.copies.find(clip.get());
  if (it != d.copies.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(std::min(clip->channels(), 255)), clip->frequency(),
                        d.format, Uint8(d.channels), d.frequency) < 0) {
    engine::Debug::LogWarning("cannot play sound " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  const auto& samples = clip->data();
  cvt.len = int(samples.size() * sizeof(float));
  std::vector<Uint8> pcm(std::size_t(cvt.len) * std::size_t(std::max(cvt.len_mult, 1)));
  std::copy_n(reinterpret_cast<const Uint8*>(samples.data()), cvt.len, pcm.begin());
  cvt.buf = pcm.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
  pcm.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), Uint32(pcm.size()));
  if (!chunk) return nullptr;
  d.copies[clip.get()] = DeviceCopy{clip, std::move(pcm), chunk};
  return chunk;
}

bool Owns(const mixer::Voice& voice) {
  const Device& d = TheDevice();
  return d.open && voice.channel >= 0 && voice.channel < AudioDevice::kChannels &&
         d.tickets[std::size_t(voice.channel)] == voice.ticket;
}

int MixVolume(float gain) {
  return int(std::lround((std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f) * MIX_MAX_VOLUME));
}

Uint8 EarLevel(float gain) {
  return Uint8(std::lround((std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f) * 255.0f));
}

}  // namespace

bool AudioDevice::Open() {
  Device& d = TheDevice();
  if (d.open) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      engine::Debug::Log(std::string("no sound device: ") + SDL_GetError());
      return false;
    }
    d.startedAudioSubsystem = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Debug::Log(std::string("no sound device: ") + Mix_GetError());
    if (d.startedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.startedAudioSubsystem = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
  d.open = true;
  return true;
}

void AudioDevice::Close() {
  Device& d = TheDevice();
  if (!d.open) return;
  Mix_HaltChannel(-1);
  for (auto& [clip, copy] : d.copies) Mix_FreeChunk(copy.chunk);
  d.copies.clear();
  d.tickets.fill(0);
  Mix_CloseAudio();
  if (d.startedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.startedAudioSubsystem = false;
  d.open = false;
}

bool AudioDevice::isOpen() { return TheDevice().open; }

namespace mixer {

Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, StereoGain ears) {
  Device& d = TheDevice();
  if (!d.open || !clip || clip->samples() == 0) return {};
  auto free = std::find(d.tickets.begin(), d.tickets.end(), 0u);
  if (free == d.tickets.end()) return {};
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return {};
  const int channel = int(free - d.tickets.begin());
  Mix_Volume(channel, MixVolume(gain));
  // A channel keeps its panning from the voice before: every voice sets its own.
  Mix_SetPanning(channel, EarLevel(ears.left), EarLevel(ears.right));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
  *free = d.nextTicket++;
  return Voice{channel, *free};
}

void SetGain(const Voice& voice, float gain) {
  if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(gain));
}

void SetEars(const Voice& voice, StereoGain ears) {
  if (Owns(voice)) Mix_SetPanning(voice.channel, EarLevel(ears.left), EarLevel(ears.right));
}

void SetPaused(const Voice& voice, bool paused) {
  if (!Owns(voice)) return;
  if (paused)
    Mix_Pause(voice.channel);
  else
    Mix_Resume(voice.channel);
}

void Stop(Voice& voice) {
  if (Owns(voice)) {
    Mix_HaltChannel(voice.channel);
    TheDevice().tickets[std::size_t(voice.channel)] = 0;
  }
  voice = {};
}

}  // namespace mixer
}  // namespace audio
