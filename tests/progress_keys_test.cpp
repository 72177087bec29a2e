/*
 * Pins down the names and starting values that progress depends on: how indexed preference keys
 * are spelled, what an empty store returns for the keys, and the state of the game manager before
 * anything has touched it. The store checks run in a temporary data directory, the manager check
 * in a separate process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/Prefs.h"
#include "progress/MyGameManager.h"
#include "progress/PrefKeys.h"
#include "storage_fixture.h"

namespace {

// Index 17 shows that the whole number is appended, and the single digits show that there is no
// padding.
TEST(PrefKeys, ComputedKeysAppendTheDecimalIndex) {
  EXPECT_EQ(PrefKeys::Weapon(2), "Weapon2");
  EXPECT_EQ(PrefKeys::Weapon(17), "Weapon17");
  EXPECT_EQ(PrefKeys::UnlockedLevels(0), "UnlockedLevels0");
  EXPECT_EQ(PrefKeys::UnlockedLevels(2), "UnlockedLevels2");
}

class FreshInstall : public TempDataDirTest {};

TEST_F(FreshInstall, EveryKeyReadsItsAbsentValue) {
  using storage::PlayerPrefs;
  for (std::string_view key :
       {PrefKeys::kCurrentLevel, PrefKeys::kSelectedWeapon, PrefKeys::kTotalCoins, PrefKeys::kSelectedEnv,
        PrefKeys::kUnlockGun, PrefKeys::kIsFirstTime, PrefKeys::kSelectedAvatar}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  }
  // An absent level row reads 0 even for index 0, so a fresh store does not mark the first area by
  // itself.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::UnlockedLevels(0)), 0);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::kUserName), "");
  EXPECT_EQ(PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount), 0.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::kRandomCodenameAssigned));
}

// Checked in a new process: other tests may already have moved this process's level on.
TEST(MyGameManager, NewProcessStartsAtLevelOneWithDefaults) {
  // The threadsafe style runs the test binary afresh for the child, so the singleton is built anew
  // there. The fast style would fork and inherit whatever earlier tests had done to it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The verdict travels through the exit code, because a failed expectation inside the child would
  // not be recorded in this process.
  EXPECT_EXIT(
      {
        MyGameManager& m = MyGameManager::Instance();
        const bool defaults = m.CurrentLevel == 1 && m.CurrentPlayer == 1 && !m.Initialized &&
                              m.GameStatus.empty() && m.Objectives == 0 && m.SessionStatus == 0 &&
                              !m.SessionAd && !m.SmallPuzzleWin && m.pickedObject == nullptr &&
                              &m == &MyGameManager::Instance();
        std::exit(defaults ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
