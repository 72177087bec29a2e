// The coin balance's one writer: rewards saturate, purchases never overdraw, and a negative
// stored balance counts as nothing.
#include <gtest/gtest.h>

#include <climits>

#include "level/LevelReward.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Prefs.h"
#include "progress/Coins.h"
#include "storage_fixture.h"

namespace {

using storage::PlayerPrefs;
using CoinsTest = TempDataDirTest;

TEST_F(CoinsTest, AddingSaturatesAndSpendingNeverOverdraws) {
  // `accepted` is compared only for purchases; for additions the returned balance is checked
  // instead.
  struct Case {
    int stored;
    long long added;  // or, when `price`, spent
    bool price;
    bool accepted;
    int balance;
  };
  // INT_MAX - 100 plus 300 no longer fits an int, and LLONG_MAX plus 100 would overflow even the
  // wider type, so the limit must be applied without a plain sum. A price equal to the balance is
  // accepted and leaves 0, while 400 against 399 is refused and changes nothing.
  const Case cases[] = {
      {100, 300, false, true, 400},
      {INT_MAX - 100, 300, false, true, INT_MAX},
      {100, LLONG_MAX, false, true, INT_MAX},
      {100, -50, false, true, 100},  // adding takes nothing away
      {400, 400, true, true, 0},
      {399, 400, true, false, 399},
      {50, -300, true, true, 50},  // a price below zero pays nothing
      {0, INT_MAX, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << (c.price ? " - " : " + ") << c.added);
    PlayerPrefs::SetInt("TotalCoins", c.stored);
    if (c.price)
      EXPECT_EQ(SpendCoins(c.added), c.accepted);
    else
      EXPECT_EQ(AddCoins(c.added), c.balance);
    // The raw stored value is read as well as CoinBalance(), so a result that was returned but not
    // written would show.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), c.balance);
    EXPECT_EQ(CoinBalance(), c.balance);
  }
}

TEST_F(CoinsTest, ANegativeStoredBalanceCountsAsNothingWithOneLogLine) {
  engine::Debug::SetEcho(false);
  engine::LogCapture log;
  ASSERT_EQ(CoinBalance(), 0) << "a fresh store";
  PlayerPrefs::SetInt("TotalCoins", INT_MIN);
  // Three reads but one log line expected below: a balance polled every frame must not flood the
  // log.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(CoinBalance(), 0);
  EXPECT_TRUE(log.Contains("coins: the stored balance -2147483648 is negative; it counts as 0"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(SpendCoins(1));
  // The sum starts from the 0 that the balance counts as, not from INT_MIN, so the result is
  // exactly 300.
  EXPECT_EQ(AddCoins(300), 300);
  engine::Debug::SetEcho(true);
}

TEST_F(CoinsTest, ALevelPaysTwoHundredPerTargetEnemyAndHeadshot) {
  PlayerPrefs::SetInt("TotalCoins", 100);
  // (2 + 5) * 200 = 1400, which on top of the 100 already stored gives 1500.
  EXPECT_EQ(CreditLevelReward(2, 5), 1400);
  EXPECT_EQ(CoinBalance(), 1500);
  EXPECT_EQ(LevelReward(INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(LevelReward(0, INT_MIN), 0) << "a damaged target pays nothing and takes nothing";
}

}  // namespace
