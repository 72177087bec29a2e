/*
 * Checks when an AudioSource counts as playing, using isPlaying and the engine clock without
 * opening a device. The fixture builds one source with a half-second clip, and Seconds moves the
 * engine on in steps of 0.1 s, so tests look shortly before and shortly after the moment a sound
 * should end. The last test also checks how AudioClip cleans and measures its samples. Time scale
 * and listener pause are global, so TearDown sets them back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using audio::AudioClip;
using audio::AudioListener;
using audio::AudioSource;

namespace {

// Half a second of sound.
std::shared_ptr<const AudioClip> HalfSecond() {
  // 500 samples at 1000 a second last 0.5 s.
  return std::make_shared<AudioClip>("tone", std::vector<float>(500, 0.1f), 1000);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    engine::SceneManager::LoadImmediately("Sound", [this](engine::Scene& s) {
      source = s.CreateObject("Speaker")->AddComponent<AudioSource>();
      source->clip = HalfSecond();
      source->playOnAwake = false;
    });
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    AudioListener::pause = false;
    engine::Engine::Reset();
  }
  // Adding 0.5 rounds to the nearest whole frame. A quotient that falls just under 3 would
  // otherwise be cut to 2 frames.
  static void Seconds(float seconds) { engine::Engine::RunFrames(int(seconds / 0.1f + 0.5f), 0.1f); }

  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInRealTimeEvenWhenGameTimeIsFrozen) {
  // Freezes game time only. This source keeps its default attenuation, and such a sound runs on
  // real time.
  engine::Time::timeScale = 0.0f;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndLoopGoesOn) {
  source->Play();
  Seconds(0.4f);
  // 0.8 s pass in all, more than the clip's 0.5 s, so it can only still be playing if this call
  // rewound it.
  source->Play();  // from the beginning again
  Seconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  // Six times the clip's length.
  Seconds(3.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndStopWithIt) {
  source->Play();
  Seconds(0.3f);
  // Starts at 0.3 s and so ends at 0.8 s, while the clip ends at 0.5 s. The checks fall at 0.6 s,
  // with only the one-shot left, and at 0.9 s, with neither.
  source->PlayOneShot(HalfSecond(), 0.5f);
  Seconds(0.3f);  // the clip has ended, the one-shot still sounds
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
  // Three more than a source holds at once: the surplus must do no harm, and one Stop ends them
  // all.
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) source->PlayOneShot(HalfSecond());
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeNeverStopTheSound) {
  source->loop = true;
  source->Play();
  source->mute = true;
  // Neither a volume that is no number nor one far above 1 may end playback. The clip loops, so
  // its length cannot end it either.
  source->volume = std::numeric_limits<float>::quiet_NaN();
  Seconds(1.0f);
  EXPECT_TRUE(source->isPlaying());
  source->volume = 7.0f;
  source->mute = false;
  Seconds(0.2f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndListenerPauseHoldTheClock) {
  source->Play();
  Seconds(0.3f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Seconds(2.0f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.3 s have been played so far. The two waits of 2 s add nothing, the next 0.1 s makes 0.4 s,
  // and the final 0.2 s passes the end at 0.5 s.
  AudioListener::pause = true;
  Seconds(2.0f);
  EXPECT_TRUE(source->isPlaying()) << "held by the listener, not by the source";
  AudioListener::pause = false;
  Seconds(0.1f);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndDisabledSourcesRefuse) {
  engine::GameObject* speaker = &source->gameObject();
  source->playOnAwake = true;
  source->loop = true;
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Activation alone starts the source, through playOnAwake; the test has not called Play yet.
  speaker->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Created just before the refused calls, so that it catches their message.
  engine::LogCapture log;
  source->Play();
  source->PlayOneShot(HalfSecond());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.ContainsPrefix("cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, MissingOrBrokenClipsNeverPlay) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In turn: no clip, no samples, a rate of zero, zero channels, and one sample where a
  // two-channel frame needs two. None has a usable length, and with loop set, one that was
  // accepted would play on for good.
  const std::shared_ptr<const AudioClip> clips[] = {
      nullptr,
      std::make_shared<AudioClip>("empty", std::vector<float>{}, 22050),
      std::make_shared<AudioClip>("no rate", std::vector<float>(100, 0.5f), 0),
      std::make_shared<AudioClip>("no channels", std::vector<float>(100, 0.5f), 22050, 0),
      std::make_shared<AudioClip>("half a frame", std::vector<float>{0.5f}, 22050, 2),
  };
  for (const auto& clip : clips) {
    source->clip = clip;
    source->loop = true;
    source->Play();
    source->PlayOneShot(clip);
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying()) << (clip ? clip->name() : "null");
  }
  const AudioClip odd("odd", {nan, 3.0f, -3.0f, 0.25f}, 8000);
  // The constructor turns NaN into 0 and clamps to the range from -1 to 1; 0.25 passes unchanged.
  EXPECT_EQ(odd.data(), (std::vector<float>{0.0f, 1.0f, -1.0f, 0.25f}));
  EXPECT_FLOAT_EQ(odd.length(), 4.0f / 8000.0f);
  const auto wide = AudioClip::FromInt16("wide", {-32768, 16384, 0, 32767}, 44100, 2);
  // samples() counts per channel: four values in two channels make 2. The 16-bit values are
  // divided by 32768, so -32768 becomes -1 and 16384 becomes 0.5.
  EXPECT_EQ(wide->samples(), 2);
  EXPECT_FLOAT_EQ(wide->data()[0], -1.0f);
  EXPECT_FLOAT_EQ(wide->data()[1], 0.5f);
}

}  // namespace
