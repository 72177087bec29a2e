#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit_fixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Spatial.h"
#include "platform/kit/RobotController.h"

using audio::Attenuation;
using audio::Rolloff;

namespace {

const Attenuation kInverse{Rolloff::Inverse, 2.0f, 80.0f};
const glm::vec3 kEars{0.0f}, kRight{1.0f, 0.0f, 0.0f};

}  // namespace

TEST(AudioSpatial, ASoundOnTheLeftIsLouderThereAndFainterAtTwiceTheDistance) {
  const audio::StereoGain near = audio::Spatialize(kInverse, {-5, 0, 0}, kEars, kRight);
  const audio::StereoGain far = audio::Spatialize(kInverse, {-10, 0, 0}, kEars, kRight);
  EXPECT_GT(near.left, near.right * 3.0f);
  EXPECT_NEAR(far.left, near.left / 2.0f, 1e-4f);
  EXPECT_NEAR(far.right, near.right / 2.0f, 1e-4f);
  const audio::StereoGain right = audio::Spatialize(kInverse, {5, 0, 0}, kEars, kRight);
  EXPECT_NEAR(right.right, near.left, 1e-5f);
  EXPECT_NEAR(right.left, near.right, 1e-5f);
  // Ahead, behind and overhead: both ears alike.
  for (glm::vec3 at : {glm::vec3(0, 0, 6), glm::vec3(0, 0, -6), glm::vec3(0, 6, 0)}) {
    const audio::StereoGain g = audio::Spatialize(kInverse, at, kEars, kRight);
    EXPECT_FLOAT_EQ(g.left, g.right);
    EXPECT_NEAR(g.left, 2.0f / 6.0f, 1e-4f);
  }
}

TEST(AudioSpatial, EachCurveFallsAsItSaysAndAbsurdValuesAreSilentOrFlat) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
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
  engine::Engine::RunFrames(2);
  const audio::StereoGain far = voice->heard();
  EXPECT_GT(far.left, far.right);
  bool stepped = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    engine::Engine::RunFrames(1);
    stepped |= voice->isPlaying();
  }
  const audio::StereoGain near = voice->heard();
  EXPECT_TRUE(stepped);
  EXPECT_GT(near.left, near.right);
  EXPECT_GT(near.left, far.left * 2.0f);
  audio::AudioListener::position = glm::vec3(0.0f);
  audio::AudioListener::right = {1.0f, 0.0f, 0.0f};
}
