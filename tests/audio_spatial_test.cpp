/*
 * Checks that a sound is heard from where it is, at three depths. Falloff and Spatialize are
 * tested as plain arithmetic, then a robot's voice is followed by the gains its source reports,
 * and last the loopback device is listened to, with headphones and with speakers. The listener's
 * pose is global and a level's player moves it, so tests that add a player set it back to the
 * origin, looking down +Z with +X on the right. Tests that open the device close it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit_fixture.h"
#include "loopback_ears.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/audio/Spatial.h"
#include "platform/engine/Time.h"
#include "platform/kit/RobotController.h"

using audio::Attenuation;
using audio::Rolloff;

namespace {

// Full loudness up to a distance of 2, then 2 divided by the distance, which stops falling at 80.
const Attenuation kInverse{Rolloff::Inverse, 2.0f, 80.0f};
const glm::vec3 kEars{0.0f}, kRight{1.0f, 0.0f, 0.0f};

}  // namespace

TEST(AudioSpatial, ASoundOnTheLeftIsLouderThereAndFainterAtTwiceTheDistance) {
  const audio::StereoGain near = audio::Spatialize(kInverse, {-5, 0, 0}, kEars, kRight);
  const audio::StereoGain far = audio::Spatialize(kInverse, {-10, 0, 0}, kEars, kRight);
  EXPECT_GT(near.left, near.right * 3.0f);
  // Falloff is 2/5 = 0.4 at the first distance and 2/10 = 0.2 at the second. The direction is the
  // same, so each ear is halved alike.
  EXPECT_NEAR(far.left, near.left / 2.0f, 1e-4f);
  EXPECT_NEAR(far.right, near.right / 2.0f, 1e-4f);
  const audio::StereoGain right = audio::Spatialize(kInverse, {5, 0, 0}, kEars, kRight);
  EXPECT_NEAR(right.right, near.left, 1e-5f);
  EXPECT_NEAR(right.left, near.right, 1e-5f);
  // Ahead, behind and overhead: both ears alike.
  for (glm::vec3 at : {glm::vec3(0, 0, 6), glm::vec3(0, 0, -6), glm::vec3(0, 6, 0)}) {
    const audio::StereoGain g = audio::Spatialize(kInverse, at, kEars, kRight);
    EXPECT_FLOAT_EQ(g.left, g.right);
    // A centred sound gives both ears the whole falloff, 2/6, and not a share of it.
    EXPECT_NEAR(g.left, 2.0f / 6.0f, 1e-4f);
  }
}

TEST(AudioSpatial, EachCurveFallsAsItSaysAndAbsurdValuesAreSilentOrFlat) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Inverse from 2 to 10 gives 2/4 = 0.5 at 4, and at 40 it stays at its value for 10, 2/10 = 0.2.
  // Linear gives (10 - 6) / (10 - 2) = 0.5 at 6. With both limits at 5 there is no slope to divide
  // by, and a sound beyond them is silent. A near distance that is no number acts like 1 here,
  // hence 1/2, and a distance that is no number is silent.
  struct Case {
    Attenuation curve;
    float distance, expected;
  } cases[] = {
      {{Rolloff::None, 2, 10}, 500.0f, 1.0f},  {{Rolloff::Inverse, 2, 10}, 1.0f, 1.0f},
      {{Rolloff::Inverse, 2, 10}, 4.0f, 0.5f}, {{Rolloff::Inverse, 2, 10}, 40.0f, 0.2f},
      {{Rolloff::Linear, 2, 10}, 6.0f, 0.5f},  {{Rolloff::Linear, 2, 10}, 12.0f, 0.0f},
      {{Rolloff::Linear, 5, 5}, 6.0f, 0.0f},   {{Rolloff::Inverse, nan, inf}, 2.0f, 0.5f},
      {{Rolloff::Inverse, -3, 10}, nan, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(audio::Falloff(c.curve, c.distance), c.expected, 1e-5f) << c.distance;
  const audio::StereoGain lost = audio::Spatialize(kInverse, {nan, 0, 0}, kEars, kRight);
  EXPECT_EQ(lost, (audio::StereoGain{0.0f, 0.0f}));
  // With no right direction there is no side to lean to, so both ears get the same.
  const audio::StereoGain noRight = audio::Spatialize(kInverse, {-4, 0, 0}, kEars, {0, 0, 0});
  EXPECT_FLOAT_EQ(noRight.left, noRight.right);
}

// In a real level of the kit: the player looks down +Z, a robot walks in from the left, and its
// voice is heard from the left, louder as it comes nearer.
TEST(AudioSpatial, ARobotOnThePlayersLeftIsHeardOnTheLeftAndLouderNearer) {
  engine::Scene& scene = kittest::FlatGround();
  kittest::AddPlayer(scene);
  kit::Enemy* robot = kittest::AddRobot(scene, {-30, 0, 0});
  robot->huntPlayer = true;
  robot->GetComponent<kit::RobotController>()->firingDistance = 8.0f;
  auto* voice = robot->GetComponent<audio::AudioSource>();
  ASSERT_NE(voice, nullptr);
  // Lets the listener and the voice take their places before the first gains are read.
  engine::Engine::RunFrames(2);
  const audio::StereoGain far = voice->heard();
  EXPECT_GT(far.left, far.right);
  bool stepped = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    engine::Engine::RunFrames(1);
    // The voice comes and goes, so it is enough that it played in one of the 360 frames.
    stepped |= voice->isPlaying();
  }
  const audio::StereoGain near = voice->heard();
  EXPECT_TRUE(stepped);
  EXPECT_GT(near.left, near.right);
  EXPECT_GT(near.left, far.left * 2.0f);
  // The player's level moved the listener, and Spatialize is not the only reader of this pose:
  // later tests hear through it too.
  audio::AudioListener::position = glm::vec3(0.0f);
  audio::AudioListener::right = {1.0f, 0.0f, 0.0f};
}

namespace {

// A rifle shot heard on the loopback device by ears at the origin that look down +Z.
class ShotsOnLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::AudioDevice::Close();
    ASSERT_TRUE(audio::AudioDevice::OpenLoopback());
    engine::Engine::Reset();
    engine::SceneManager::LoadImmediately("Range", [this](engine::Scene& s) {
      gun = s.CreateObject("Gun")->AddComponent<audio::AudioSource>();
      gun->playOnAwake = false;
      // Makes the gun a sound in space. A source left at its default is heard alike in both ears
      // wherever it stands.
      gun->attenuation = audio::kWorldSound;
    });
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    engine::Engine::Reset();
    audio::AudioDevice::SetHeadphones(audio::Headphones::Auto);
    audio::AudioDevice::Close();
  }
  looptest::Ears ShotAt(glm::vec3 at, audio::Headphones mode = audio::Headphones::On) {
    // No engine frame runs in this method, so mode and position have to be set before the shot
    // starts. Stop cuts off what is left after 0.4 s, so that it cannot leak into the next
    // measurement.
    audio::AudioDevice::SetHeadphones(mode);
    gun->transform().SetPosition(at);
    gun->PlayOneShot(audio::Clips::Get("shot_rifle"));
    const looptest::Ears ears = looptest::Listen(0.4f);
    gun->Stop();
    return ears;
  }
  audio::AudioSource* gun = nullptr;
};

TEST_F(ShotsOnLoopback, TheNearEarIsLouderInHeadphonesAndOnSpeakers) {
  for (audio::Headphones mode : {audio::Headphones::On, audio::Headphones::Off}) {
    const looptest::Ears left = ShotAt({-6, 0, 0}, mode), right = ShotAt({6, 0, 0}, mode);
    EXPECT_GT(looptest::Db(left.left, left.right), 3.0f)
        << (mode == audio::Headphones::On ? "HRTF" : "speakers");
    EXPECT_GT(looptest::Db(right.right, right.left), 3.0f);
    // The two shots are mirror images, so the near ear of one is compared with the near ear of the
    // other, within 5 percent.
    EXPECT_NEAR(left.left, right.right, left.left * 0.05f) << "the two sides mirror each other";
  }
}

TEST_F(ShotsOnLoopback, AShotBehindSoundsOtherThanOneInFrontInHeadphones) {
  // Both shots are 6 away, so falloff is equal and a difference in brightness has to come from the
  // direction.
  const looptest::Ears ahead = ShotAt({0, 0, 6}), behind = ShotAt({0, 0, -6});
  EXPECT_NEAR(ahead.left, ahead.right, ahead.left * 0.05f);
  const looptest::Ears aheadOnSpeakers = ShotAt({0, 0, 6}, audio::Headphones::Off),
                       behindOnSpeakers = ShotAt({0, 0, -6}, audio::Headphones::Off);
  EXPECT_LT(looptest::Db(behind.leftBright, ahead.leftBright), -1.5f)
      << "behind the head a shot is duller: ahead " << ahead.leftBright << ", behind " << behind.leftBright;
  // On speakers only the level tells them apart, never the sound itself.
  EXPECT_NEAR(aheadOnSpeakers.leftBright, behindOnSpeakers.leftBright, aheadOnSpeakers.leftBright * 0.01f);
}

TEST_F(ShotsOnLoopback, EachCurveFadesTheShotAsFalloffSays) {
  const looptest::Ears near = ShotAt({0, 0, 8}), far = ShotAt({0, 0, 16});
  EXPECT_NEAR(far.left / near.left, 0.5f, 0.03f) << "inverse: half as loud at twice the distance";
  // The inverse curve stops falling at its far distance but never reaches zero.
  EXPECT_GT(ShotAt({0, 0, 200}).left, 0.0f) << "past its reach a world sound stays faint, not silent";
  // Full at 2, (10 - 6) / (10 - 2) = 0.5 at 6, and exactly zero at 12.
  gun->attenuation = {audio::Rolloff::Linear, 2.0f, 10.0f};
  const looptest::Ears close = ShotAt({0, 0, 2}), middle = ShotAt({0, 0, 6});
  EXPECT_NEAR(middle.left / close.left, 0.5f, 0.03f);
  EXPECT_EQ(ShotAt({0, 0, 12}).loudest(), 0.0f) << "linear: silent past its far distance";
}

TEST_F(ShotsOnLoopback, TheWorldFallsSilentWhileGameTimeStandsStillAndTheMusicGoesOn) {
  gun->transform().SetPosition({0, 0, 6});
  gun->PlayOneShot(audio::Clips::Get("explosion"));
  ASSERT_GT(looptest::Listen(0.1f).left, 0.01f);
  engine::Time::timeScale = 0.0f;
  // Half a second of real time passes, but no game time. The blast is held with the game, so none
  // of it may be used up.
  engine::Engine::Tick(0.5f);
  looptest::Glide();
  EXPECT_EQ(looptest::Listen(0.5f).loudest(), 0.0f);
  EXPECT_TRUE(gun->isPlaying()) << "held, not ended";
  // A second source on the same object, left at its default attenuation, so it is not held along
  // with the gun.
  auto* music = gun->gameObject().AddComponent<audio::AudioSource>();
  music->clip = audio::Clips::Get("menu_music");
  music->Play();
  EXPECT_GT(looptest::Listen(0.2f).left, 0.01f);
  // The music has to be silent before the last check, or it would be mistaken for the blast.
  music->Stop();
  engine::Time::timeScale = 1.0f;
  engine::Engine::Tick(0.01f);
  EXPECT_GT(looptest::Listen(0.1f).left, 0.01f) << "the blast goes on where it was";
}

// In a level of the kit: an explosion on the player's left is louder in the left ear; once the
// player has turned round by the look input it is louder in the right.
TEST(AudioSpatial, TurningRoundMovesABlastFromTheLeftEarToTheRight) {
  audio::AudioDevice::Close();
  ASSERT_TRUE(audio::AudioDevice::OpenLoopback());
  engine::Scene& scene = kittest::FlatGround();
  kittest::Player player = kittest::AddPlayer(scene);
  engine::Engine::RunFrames(2);
  const glm::vec3 blast = audio::AudioListener::position + glm::vec3(-8, 0, 0);
  audio::PlayClipAt(scene, audio::Clips::Get("explosion"), blast);
  const looptest::Ears before = looptest::Listen(0.5f);
  EXPECT_GT(looptest::Db(before.left, before.right), 3.0f);
  looptest::Listen(2.0f);  // the blast dies away

  const kit::FpsLook* look = player.object->GetComponentInChildren<kit::FpsLook>();
  ASSERT_NE(look, nullptr);
  // Solved backwards from the look settings to give half a turn in one frame: if their product
  // were 0.5, the input would be 360. It is set to zero after that frame, or the player would go
  // on turning.
  player.input->lookX = 180.0f / (look->sensitivity * look->degreesPerUnit);
  engine::Engine::RunFrames(1);
  player.input->lookX = 0.0f;
  engine::Engine::RunFrames(1);
  // Shows that the turn really reached the listener; otherwise the comparison of the ears would
  // prove nothing.
  EXPECT_NEAR(audio::AudioListener::forward.z, -1.0f, 1e-3f);
  // The blast is again on the -X side of the listener. Only the player has turned, so that side is
  // now on the right.
  audio::PlayClipAt(scene, audio::Clips::Get("explosion"),
                    audio::AudioListener::position + glm::vec3(-8, 0, 0));
  const looptest::Ears after = looptest::Listen(0.5f);
  // Everything global is put back before the last expectation. The samples are already held in
  // after, so nothing is lost by closing the device first.
  engine::Engine::Reset();
  audio::AudioDevice::Close();
  audio::AudioListener::position = glm::vec3(0.0f);
  audio::AudioListener::right = {1.0f, 0.0f, 0.0f};
  audio::AudioListener::forward = {0.0f, 0.0f, 1.0f};
  audio::AudioListener::up = {0.0f, 1.0f, 0.0f};
  EXPECT_GT(looptest::Db(after.right, after.left), 3.0f);
}

}  // namespace
