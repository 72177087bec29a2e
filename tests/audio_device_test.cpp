#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using audio::AudioDevice;
using audio::AudioListener;
using audio::AudioSource;

namespace {

// The channels the mixer is sounding now.
std::vector<int> SoundingChannels() {
  std::vector<int> channels;
  for (int c = 0; c < AudioDevice::kChannels; ++c)
    if (Mix_Playing(c) && !Mix_Paused(c)) channels.push_back(c);
  return channels;
}

TEST(AudioDevice, WithoutADeviceEverythingIsSafe) {
  AudioDevice::Close();
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::isOpen());
  engine::Engine::Reset();
  engine::SceneManager::LoadImmediately("Quiet", [](engine::Scene& s) {
    auto* source = s.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = audio::Clips::Get("menu_music");
    source->loop = true;
  });
  engine::Engine::RunFrames(10);
  EXPECT_TRUE(engine::SceneManager::GetActiveScene()->FindObjectOfType<AudioSource>()->isPlaying());
  engine::Engine::Reset();
}

// SDL's silent driver stands in for a sound card, so the mixer path runs on any machine.
class OnSilentDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioDevice::Open()) GTEST_SKIP() << "SDL's silent audio driver is not available";
    engine::Engine::Reset();
    AudioListener::volume = 1.0f;
    engine::SceneManager::LoadImmediately("Sound", [this](engine::Scene& s) {
      source = s.CreateObject("Speaker")->AddComponent<AudioSource>();
      source->clip = audio::Clips::Get("ambient_snow");
      source->loop = true;
      source->playOnAwake = false;
    });
  }
  void TearDown() override {
    engine::Engine::Reset();
    AudioListener::volume = 1.0f;
    AudioDevice::Close();
    unsetenv("SDL_AUDIODRIVER");
  }
  AudioSource* source = nullptr;
};

TEST_F(OnSilentDevice, SourceDrivesOneChannelWithLiveVolumeMuteAndPause) {
  EXPECT_TRUE(AudioDevice::Open()) << "opening again is harmless";
  source->volume = 0.5f;
  source->Play();
  const std::vector<int> channels = SoundingChannels();
  ASSERT_EQ(channels.size(), 1u);
  const int channel = channels[0];
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  AudioListener::volume = 0.5f;
  engine::Engine::Tick(0.01f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  source->mute = true;
  engine::Engine::Tick(0.01f);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  source->Pause();
  EXPECT_TRUE(Mix_Paused(channel));
  source->UnPause();
  EXPECT_FALSE(Mix_Paused(channel));
  source->PlayOneShot(audio::Clips::Get("explosion"));
  EXPECT_EQ(SoundingChannels().size(), 2u);
  source->Stop();
  EXPECT_TRUE(SoundingChannels().empty());
}

TEST_F(OnSilentDevice, ClosingTheDeviceMidSoundLeavesSourcesWorking) {
  source->Play();
  AudioDevice::Close();
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  source->Play();
  ASSERT_TRUE(AudioDevice::Open());
  source->PlayOneShot(audio::Clips::Get("button_click"));
  EXPECT_EQ(SoundingChannels().size(), 1u) << "only the one-shot reaches the reopened device";
}

}  // namespace
