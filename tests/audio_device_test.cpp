/*
 * Checks the audio device by the samples it renders and by what sources report when it is closed,
 * reopened or overloaded. The fixture opens a loopback device before it loads a scene with one
 * looping source; tests change that source or the listener, then read the level of the ears.
 * Device, engine and listener are global state, so each test puts back what it changed. A source's
 * isPlaying and what is heard are separate things here, and several tests rely on them differing.
 */
#include <gtest/gtest.h>

#include "loopback_ears.h"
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

TEST(AudioDevice, WithoutADeviceEverythingIsSafe) {
  // Closed twice on purpose: closing a device that is not open must do nothing.
  AudioDevice::Close();
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::isOpen());
  EXPECT_TRUE(AudioDevice::Render(100).empty());
  engine::Engine::Reset();
  engine::SceneManager::LoadImmediately("Quiet", [](engine::Scene& s) {
    auto* source = s.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = audio::Clips::Get("menu_music");
    source->loop = true;
  });
  engine::Engine::RunFrames(10);
  // Nobody called Play. The source started by itself, as playOnAwake is left at its default, and
  // it counts as playing although there is no device.
  EXPECT_TRUE(engine::SceneManager::GetActiveScene()->FindObjectOfType<AudioSource>()->isPlaying());
  engine::Engine::Reset();
}

TEST(AudioDevice, AskedForSilenceTheGameGetsALoopbackDevice) {
  AudioDevice::Close();
  // Naming SDL's dummy driver is the request for silence. The variable belongs to the whole
  // process, so it is unset at the end of the test.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(AudioDevice::Open());
  EXPECT_TRUE(AudioDevice::isLoopback());
  EXPECT_TRUE(AudioDevice::Open()) << "opening again is harmless";
  AudioDevice::Close();
  unsetenv("SDL_AUDIODRIVER");
}

// The loopback device mixes what the game plays into samples the test reads.
class OnLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Close();
    // A fatal failure here makes gtest skip the test body, so no test listens to a device that did
    // not open.
    ASSERT_TRUE(AudioDevice::OpenLoopback());
    engine::Engine::Reset();
    AudioListener::volume = 1.0f;
    engine::SceneManager::LoadImmediately("Sound", [this](engine::Scene& s) {
      source = s.CreateObject("Speaker")->AddComponent<AudioSource>();
      source->clip = audio::Clips::Get("ambient_snow");
      source->loop = true;
      // Keeps the device silent until a test calls Play, so each measurement starts from a known
      // point.
      source->playOnAwake = false;
    });
  }
  void TearDown() override {
    engine::Engine::Reset();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    // The headphone mode outlives the device it was set on, so closing alone would pass it on to
    // the next test.
    AudioDevice::SetHeadphones(audio::Headphones::Auto);
    AudioDevice::Close();
  }
  // The level of the left ear over the first 0.2 s of the clip, played afresh.
  float LevelFromTheStart() {
    // Play starts the clip from its beginning, so each call measures the same samples and the
    // ratio of two calls shows the gain alone.
    source->Play();
    const float level = looptest::Listen(0.2f).left;
    source->Stop();
    return level;
  }
  AudioSource* source = nullptr;
};

TEST_F(OnLoopback, VolumeMutePauseAndStopReachWhatIsHeard) {
  const float full = LevelFromTheStart();
  // Also guards the divisions by full below.
  ASSERT_GT(full, 0.01f);
  source->volume = 0.5f;
  EXPECT_NEAR(LevelFromTheStart() / full, 0.5f, 0.02f);
  source->volume = 1.0f;
  AudioListener::volume = 0.5f;
  EXPECT_NEAR(LevelFromTheStart() / full, 0.5f, 0.02f) << "the listener's loudness, too";
  AudioListener::volume = 1.0f;

  source->Play();
  const looptest::Ears music = looptest::Listen(0.1f);
  EXPECT_NEAR(music.left, music.right, 1e-4f) << "a sound not in space is alike in both ears";
  // mute and the listener's pause are plain fields, so a Tick follows each change before the
  // result is heard. Pause, UnPause and Stop are calls and are heard without one.
  source->mute = true;
  engine::Engine::Tick(0.01f);
  looptest::Glide();
  EXPECT_EQ(looptest::Listen(0.1f).left, 0.0f);
  source->mute = false;
  // The unmuting is ticked through before the pause, so the next silence is not owed to the mute.
  engine::Engine::Tick(0.01f);
  source->Pause();
  looptest::Glide();
  EXPECT_EQ(looptest::Listen(0.1f).left, 0.0f);
  source->UnPause();
  EXPECT_GT(looptest::Listen(0.1f).left, 0.01f);
  AudioListener::pause = true;
  engine::Engine::Tick(0.01f);
  source->PlayOneShot(audio::Clips::Get("explosion"));
  looptest::Glide();
  EXPECT_EQ(looptest::Listen(0.1f).left, 0.0f) << "the pause holds new sounds too";
  AudioListener::pause = false;
  engine::Engine::Tick(0.01f);
  EXPECT_GT(looptest::Listen(0.1f).left, 0.01f);
  source->Stop();
  looptest::Glide();
  EXPECT_EQ(looptest::Listen(0.1f).left, 0.0f);
}

TEST_F(OnLoopback, ClosingTheDeviceMidSoundLeavesSourcesWorking) {
  source->Play();
  AudioDevice::Close();
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(AudioDevice::OpenLoopback());
  source->PlayOneShot(audio::Clips::Get("button_click"));
  EXPECT_GT(looptest::Listen(0.05f).left, 0.01f);
  // Listens the rest of the click away, so that the last check can only pick up the looping clip.
  looptest::Listen(0.2f);  // the click is over
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(looptest::Listen(0.1f).left, 0.0f) << "only the one-shot reached the reopened device";
}

TEST_F(OnLoopback, MoreSoundsThanVoicesAreHeardAsFarAsTheyGo) {
  std::vector<AudioSource*> speakers;
  for (int i = 0; i < 10; ++i) {
    auto* speaker = engine::SceneManager::GetActiveScene()->CreateObject("Many")->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    // Asks for ten times kMaxOneShots shots at once. Some sound must come out and each source must
    // count as playing, but no single shot is promised to be audible.
    for (int shot = 0; shot < AudioSource::kMaxOneShots; ++shot)
      speaker->PlayOneShot(audio::Clips::Get("shot_rifle"));
    speakers.push_back(speaker);
  }
  EXPECT_GT(looptest::Listen(0.1f).left, 0.01f);
  for (AudioSource* speaker : speakers) EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(OnLoopback, TheHeadphoneModeSwitchesHrtfAndHoldsForTheNextDevice) {
  AudioDevice::SetHeadphones(audio::Headphones::On);
  EXPECT_TRUE(AudioDevice::hrtf());
  AudioDevice::SetHeadphones(audio::Headphones::Off);
  EXPECT_FALSE(AudioDevice::hrtf());
  // The mode is set before the device closes. hrtf() then reports false for want of a device, yet
  // the next one opens with the mode applied.
  AudioDevice::SetHeadphones(audio::Headphones::On);
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::hrtf());
  ASSERT_TRUE(AudioDevice::OpenLoopback());
  EXPECT_TRUE(AudioDevice::hrtf());
}

}  // namespace
