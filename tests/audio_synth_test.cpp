/*
 * Checks the synthesised sounds at two levels: Synth::Make by name, for repeatable, audible and
 * distinct samples, and audio::Clips, which hands out one shared clip per name. Both answer an
 * unknown name with null, and Clips also logs it. The weapon table is checked against the same
 * names, so a weapon cannot name a sound that Make does not know.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Clips.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Debug.h"
#include "platform/kit/Weapon.h"

using audio::Synth;

namespace {

// Empty input gives 0, which then fails the loudness check instead of dividing by zero.
float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

TEST(Synth, EverySoundIsTheSameEachTimeAudibleAndWithinRange) {
  ASSERT_GE(Synth::Names().size(), 21u);
  for (std::string_view name : Synth::Names()) {
    SCOPED_TRACE(std::string(name));
    const auto first = Synth::Make(name), second = Synth::Make(name);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->data(), second->data());
    EXPECT_EQ(first->frequency(), Synth::kSampleRate);
    EXPECT_GT(Rms(first->data()), 0.02f);
    EXPECT_GT(first->length(), 0.02f);
    EXPECT_LT(first->length(), 10.0f);
    // ASSERT ends the whole test at the first bad sample, so a broken sound does not report
    // thousands of failures.
    for (float s : first->data()) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);
  }
  EXPECT_EQ(Synth::Make("no such sound"), nullptr);
}

TEST(Synth, EachWeaponClassAndVoiceSoundsDifferent) {
  // Shorter rows are padded with nullptr, which ends the loops below; the full first row ends at
  // the bound of 7.
  const char* groups[][7] = {
      {"shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper", "shot_minigun", "shot_rocket",
       "melee_whoosh"},
      {"voice_kill_1", "voice_kill_2", "voice_kill_3"},
      {"ambient_green", "ambient_snow", "ambient_desert"},
  };
  for (const auto& group : groups)
    for (int a = 0; a < 7 && group[a]; ++a)
      for (int b = a + 1; b < 7 && group[b]; ++b)
        EXPECT_NE(Synth::Make(group[a])->data(), Synth::Make(group[b])->data())
            << group[a] << " vs " << group[b];
}

TEST(Clips, EveryWeaponsShotSoundIsInTheLibrary) {
  for (const kit::Weapon& weapon : kit::DefaultWeaponTable()) {
    SCOPED_TRACE(weapon.name);
    EXPECT_NE(Synth::Make(weapon.shotSound), nullptr);
  }
}

TEST(Clips, LibraryMakesEachSoundOnceAndWarnsOfUnknownNames) {
  const auto first = audio::Clips::Get("explosion");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "explosion");
  // Compares pointers, not samples: the second Get must return the same clip.
  EXPECT_EQ(audio::Clips::Get("explosion"), first);
  engine::LogCapture log;
  EXPECT_EQ(audio::Clips::Get("kaboom"), nullptr);
  EXPECT_TRUE(log.Contains("no sound named kaboom"));
}

}  // namespace
