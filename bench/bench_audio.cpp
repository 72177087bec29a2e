// Frame cost of the sound at its fullest: every voice of the device busy with a looping shot in
// space, the sources moving round the listener, on the loopback device: the game's side of a
// frame (each source sent where it stands) and OpenAL's mix of that frame (1/60 s), with the
// headphone mode's HRTF off and on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {

void BM_SoundFrameWithEveryVoiceInSpace(benchmark::State& state) {
  audio::AudioDevice::Close();
  audio::AudioDevice::SetHeadphones(state.range(0) ? audio::Headphones::On : audio::Headphones::Off);
  if (!audio::AudioDevice::OpenLoopback()) {
    state.SkipWithError("OpenAL has no loopback device");
    return;
  }
  engine::Engine::Reset();
  std::vector<audio::AudioSource*> sources;
  engine::SceneManager::LoadImmediately("Battle", [&](engine::Scene& s) {
    for (int i = 0; i < audio::AudioDevice::kChannels; ++i) {
      auto* source = s.CreateObject("Gun")->AddComponent<audio::AudioSource>();
      source->clip = audio::Clips::Get("shot_minigun");
      source->loop = true;
      source->attenuation = audio::kWorldSound;
      sources.push_back(source);
    }
  });
  constexpr int kFrame = audio::AudioDevice::kLoopbackFrequency / 60;
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const float angle = t + float(i) * 0.1f;
      sources[i]->transform().SetPosition({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)});
    }
    engine::Engine::Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(audio::AudioDevice::Render(kFrame));
  }
  engine::Engine::Reset();
  audio::AudioDevice::Close();
  audio::AudioDevice::SetHeadphones(audio::Headphones::Auto);
}
BENCHMARK(BM_SoundFrameWithEveryVoiceInSpace)->ArgName("hrtf")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
