// The victory sequence with its rewards, the result and its coins, and the move to the next
// level, on the real scene.
#include <gtest/gtest.h>

#include <climits>

#include "gameplay_fixture.h"
#include "level/Timer.h"
#include "level_select/EnvironmentSettings.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"

using storage::PlayerPrefs;

namespace {

// Follows a level from its victory through the reward screen and the result dialog to the coins,
// the unlocked levels and the next scene. Tests that need no fighting call VictoryAnimation, or
// start GameOverUI with no delay, and run a few frames to let the coroutine open its screen.
// Results are read from the dialogs and from two separate stores, the PlayerPrefs keys and the
// SaveData record, which hold different parts of the progress. Values a test depends on are
// written before the step that reads them.
ui::Text* Row(const char* name) {
  return UIManager::instance->WinDialogue->transform().Find(name)->gameObject().GetComponent<ui::Text>();
}

}  // namespace

TEST_F(GamePlayTest, RewardLevelsGrantTheirWeaponBehindTheRewardScreen) {
  struct Case {
    int level;
    const char* key;
    int panel;
  };
  // Panels count from 0 and weapons from 2, so the weapon number is the panel plus 2: level 12
  // opens panel 2 and grants Weapon4.
  for (const Case& c : {Case{2, "Weapon2", 0},
                        {6, "Weapon3", 1},
                        {12, "Weapon4", 2},
                        {24, "Weapon5", 3},
                        {44, "Weapon6", 4}}) {
    StartLevel(c.level);
    CloseMission();
    gm().VictoryAnimation();
    engine::Engine::RunFrames(2);
    // The weapon is stored as soon as the screen shows, before the player presses the claim
    // button.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.level;
    EXPECT_TRUE(gm().WeaponUnlockScreen->activeSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gm().WeaponsToUnlock[i]->activeSelf(), i == c.panel) << c.level;
    engine::Transform* icon = gm().WeaponsToUnlock[c.panel]->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject().GetComponent<ui::Image>()->sprite.texture,
              scenes::art::WeaponIcon(c.panel + 2).texture)
        << "the card pictures the weapon granted";
    EXPECT_FALSE(ui().WinDialogue->activeSelf());
    Click(gm().WeaponUnlockScreen, "ClaimButton");
    EXPECT_FALSE(gm().WeaponUnlockScreen->activeSelf());
    // Claiming hides the reward screen at once, but the won dialog follows after a short delay:
    // still closed at 0.05 s, open by 0.15 s.
    Play(0.05f);
    EXPECT_FALSE(ui().WinDialogue->activeSelf());
    Play(0.1f);
    EXPECT_TRUE(ui().WinDialogue->activeSelf()) << c.level;
  }
}

TEST_F(GamePlayTest, OwnedRewardOrNoRewardOpensTheWonDialogAtOnce) {
  // Owning Weapon2 beforehand makes level 2 behave like level 3, which has no reward.
  PlayerPrefs::SetInt("Weapon2", 1);
  for (int level : {2, 3}) {
    StartLevel(level);
    CloseMission();
    gm().VictoryAnimation();
    engine::Engine::RunFrames(2);
    EXPECT_FALSE(gm().WeaponUnlockScreen->activeSelf());
    EXPECT_TRUE(ui().WinDialogue->activeSelf()) << level;
    EXPECT_FALSE(gm().environmentSettings->Gameplay_Sounds[0]->activeSelf());  // theme 0 silenced
  }
}

TEST_F(GamePlayTest, TimerCountsScaledMinutesAndSeconds) {
  StartLevel(4);
  Timer& timer = *gm().GetComponent<Timer>();
  EXPECT_TRUE(timer.stop);  // the briefing is still up: play has not begun
  CloseMission();
  EXPECT_FALSE(timer.stop);
  struct Case {
    float now, minutes, seconds;
  };
  engine::Time::timeScale = 0.0f;  // frames then add nothing, so the figures are exactly these
  timer.stop = false;
  // Seconds are cut, not rounded, so 59.7 gives 0:59. Minutes do not roll over into hours: 3725 s
  // is 62 times 60 plus 5, hence 62 and 5.
  for (const Case& c : {Case{59.7f, 0, 59}, {60.2f, 1, 0}, {3725.0f, 62, 5}, {0.0f, 0, 0}}) {
    timer.TimeNow = c.now;
    engine::Engine::RunFrames(1);
    EXPECT_EQ(timer.minutes, c.minutes) << c.now;
    EXPECT_EQ(timer.seconds, c.seconds) << c.now;
  }
  engine::Time::timeScale = 1.0f;
  timer.TimeNow = 0.0f;
  gm().StartTimer();
  Play(2.0f);
  // The tolerance of 0.05 s is three frames at 60 a second.
  EXPECT_NEAR(timer.TimeNow, 2.0f, 0.05f);
  ui().Pause();  // paused time does not count
  Play(2.0f);
  ui().Resume();
  EXPECT_NEAR(timer.TimeNow, 2.0f, 0.05f);
  gm().player->ApplyDamage({1000.0f, false});  // the outcome stops the clock
  Play(0.1f);
  EXPECT_TRUE(timer.stop);
}

TEST_F(GamePlayTest, WonDialogShowsTheResultAndPaysTheCoinsOnce) {
  PlayerPrefs::SetInt("TotalCoins", 100);
  StartLevel(9, 5, 1);
  CloseMission();
  gm().NoOfHeadShots = 2;
  Timer& timer = *gm().GetComponent<Timer>();
  // Written by hand just before the outcome, which stops the clock; a running timer would work
  // both figures out again from TimeNow.
  timer.minutes = 2, timer.seconds = 5;
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Row("HeadshotText")->text(), "爆头    2");
  // The seconds are not padded with a zero: 2 minutes 5 seconds reads 2:5.
  EXPECT_EQ(Row("TimeText")->text(), "时间     2:5");
  // No robot was killed in this test, so the 5 is the level's enemy total and not a count of
  // deaths.
  EXPECT_EQ(Row("KillsText")->text(), "击杀     5");
  EXPECT_EQ(Row("HeadshotRewardRow/HeadshotReward")->text(), "2x");
  EXPECT_EQ(Row("RewardText")->text(), "1400");
  // The balance of 100 plus the reward of 1400 shown in the dialog.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1500);
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));  // the dialog shows, and pays, once
  engine::Engine::RunFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1500);
}

TEST_F(GamePlayTest, CoinBalanceStopsAtTheLargestAmountInsteadOfWrapping) {
  // Leaves room for only 100 more coins, less than the reward, so a plain int addition would
  // overflow.
  PlayerPrefs::SetInt("TotalCoins", INT_MAX - 100);
  StartLevel(9, 5, 1);
  CloseMission();
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), INT_MAX);
}

TEST_F(GamePlayTest, LossAndWinCloseTogetherShowOnlyTheFirstDialog) {
  StartLevel(5, 2, 1);
  CloseMission();
  Play(3.0f);
  for (kit::Enemy* robot : Robots()) Kill(*robot);  // the victory comes 2.8 s later
  // Counted from the kills, the player dies at 0.5 s, the loss is due at 1.5 s and the victory at
  // 2.8 s. The 4 s played afterwards cover both, so the missing won dialog is not just late.
  Play(0.5f);
  gm().player->ApplyDamage({100.0f, false});  // the loss 1 s later, first
  Play(4.0f);
  EXPECT_TRUE(ui().LoseDialogue->activeSelf());
  EXPECT_FALSE(ui().WinDialogue->activeSelf());
  EXPECT_EQ(Reported("Level 5 lost"), 1);
  EXPECT_EQ(Reported("Level 5 Won"), 0);
}

TEST_F(GamePlayTest, WinningUnlocksTheThemesNextLevelOnlyFromTheTop) {
  StartLevel(1);
  CloseMission();
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(2);
  // The key is one below the highest open level: 0 on fresh data stands for level 1, and winning
  // that level raises it to 1, which opens level 2.
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels0"), 1);
  // Nine means level 10 is open, so winning level 3 must neither raise nor lower it.
  PlayerPrefs::SetInt("UnlockedLevels0", 9);
  StartLevel(3);
  CloseMission();
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels0"), 9);
}

TEST_F(GamePlayTest, WinningLevel500HidesNextAndUnlocksNothing) {
  // 499 marks level 500 as the highest open one, the case in which a win would otherwise raise the
  // key.
  PlayerPrefs::SetInt("UnlockedLevels0", 499);
  StartLevel(500);
  CloseMission();
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(ui().Next->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels0"), 499);
  EXPECT_EQ(Reported("Level 500 Won"), 1);
}

TEST_F(GamePlayTest, NextLevelAdvancesTheRecordAndLoadsTheNextLevel) {
  struct Case {
    int won;
    int highest;       // saved before
    int highestAfter;  // saved after
  };
  // Level 4 is won both times. A saved highest level of 4 moves up to 5, while a 9 must not be
  // pulled back.
  for (const Case& c : {Case{4, 4, 5}, {4, 9, 9}}) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    SaveData::Instance->Level = c.highest;
    SaveLoad::SaveProgress();
    StartLevel(c.won);
    CloseMission();
    gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
    engine::Engine::RunFrames(2);
    // Kept only to compare addresses: the level that loads has the same scene name, so the name
    // could not show that a new scene replaced it.
    engine::Scene* before = engine::SceneManager::GetActiveScene();
    Click(ui().WinDialogue, "NextButton");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(ui().LoadingDialogue->activeSelf());
    engine::Engine::RunFrames(10);
    EXPECT_NE(engine::SceneManager::GetActiveScene(), before);
    EXPECT_EQ(MyGameManager::Instance().CurrentLevel, c.won + 1);
    // The preference keeps the level just won, while MyGameManager already holds the one to play
    // next.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.won);
    EXPECT_EQ(SaveData::Instance->Level, c.highestAfter);
    EXPECT_EQ(SaveData::Instance->EnvironmentIndex, 1);  // level 5
    // The total for the next level may be 5 or 6, so the test accepts the range.
    EXPECT_GE(SaveData::Instance->TotalNoOfEnemies, 5);
    EXPECT_LE(SaveData::Instance->TotalNoOfEnemies, 6);
  }
}

TEST_F(GamePlayTest, NextLevelSendsToTheStoreForAnUnownedForcedWeapon) {
  StartLevel(2);
  CloseMission();
  gm().StartCoroutine(ui().GameOverUI(true, 0.0f));
  engine::Engine::RunFrames(2);
  // Takes the weapon away after the win, so that moving on from level 2 finds it missing.
  PlayerPrefs::SetInt("Weapon2", 0);
  ui().NextLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockGun"), 2);
  // The level number advances even though the player is sent to the menu instead of the level.
  EXPECT_EQ(MyGameManager::Instance().CurrentLevel, 3);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainMenu");

  PlayerPrefs::SetInt("UnlockGun", 0);
  // Level 6 is the counterpart: with Weapon3 owned, the next level loads directly and UnlockGun
  // stays 0.
  PlayerPrefs::SetInt("Weapon3", 1);
  StartLevel(6);
  CloseMission();
  ui().NextLevel();
  engine::Engine::RunFrames(10);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "GamePlay");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockGun"), 0);
}

TEST(EnvironmentSettings, PlayAreasComeInPairsOfLevels) {
  const int expected[] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1};
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(EnvironmentSettings::PlayAreaOfLevel(level), expected[level - 1]);
  // Pairs alternate between areas 1 and 2. Levels 499 and 500 form pair 250, and even pairs play
  // in area 2.
  EXPECT_EQ(EnvironmentSettings::PlayAreaOfLevel(500), 2);
}
