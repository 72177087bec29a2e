// The level controller's set-up, the weapon switch and the loss by health, on the real scene.
#include <gtest/gtest.h>

#include <climits>

#include "gameplay_fixture.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using storage::PlayerPrefs;

namespace {

// The index of the first weapon image that is switched on, which matches the weapon's number, or
// -1 when none is on.
int ShownWeaponImage() {
  const auto& images = GameManager::instance->weaponsImages;
  for (std::size_t i = 0; i < images.size(); ++i)
    if (images[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST_F(GamePlayTest, ForcedWeaponAtSetLevelsAndStoredOneElsewhere) {
  struct Case {
    int level;
    int weapon;  // stored and shown after the start
  };
  // A player who left weapon 5 selected.
  for (const Case& c :
       {Case{1, 7}, {2, 7}, {3, 2}, {7, 3}, {13, 4}, {25, 5}, {45, 6}, {4, 5}, {12, 5}, {44, 5}}) {
    // Stored again for each level, because a level that forces a weapon overwrites the selection.
    // Without this, level 4 would start with the 6 left behind by level 45.
    PlayerPrefs::SetInt("SelectedWeapon", 5);
    engine::LogCapture log;
    StartLevel(c.level);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), c.weapon) << "level " << c.level;
    EXPECT_EQ(ShownWeaponImage(), c.weapon) << "level " << c.level;
    EXPECT_EQ(gm().weapon->firstWeapon, c.weapon) << "level " << c.level;
    // The stored level counts from zero: level 13 is kept as 12, while the label shows 13.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.level - 1);
    EXPECT_EQ(gm().levelNum->text(), "关卡: " + std::to_string(c.level));
    EXPECT_EQ(log.Contains("This is level : 13"), c.level == 13);
  }
}

TEST_F(GamePlayTest, FreshInstallStartsLevelFourWithWeaponOne) {
  engine::LogCapture log;
  StartLevel(4, 4, 2);
  // This case stores no selection beforehand, so the 1 is what the level falls back on and writes.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 1);
  EXPECT_TRUE(log.Contains("Environment to spawn : 2"));
  EXPECT_TRUE(log.Contains("Current Level:3"));
  EXPECT_TRUE(log.Contains("Selected weapon:1"));
  // The player stands on one of the sand area's spawns.
  const glm::vec3 at = gm().player->transform().position();
  const auto& spawns = gm().sandPlayerSpawnPoints;
  // Which spawn is used is left open, so a position within a centimetre of one of them is
  // accepted.
  EXPECT_TRUE(std::any_of(spawns.begin(), spawns.end(),
                          [&](auto* s) { return glm::distance(s->position(), at) < 0.01f; }));
}

TEST_F(GamePlayTest, MissionFreezesTimeTypesAndClosingStartsTheLevel) {
  StartLevel(3);
  // Frames still run while the briefing is up, but with a time scale of zero no game time passes,
  // and the start is not reported until it is closed.
  engine::Engine::RunFrames(2);
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_EQ(Reported("Level 3 Start"), 0);
  CloseMission();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_EQ(Reported("Level 3 Start"), 1);
  EXPECT_TRUE(gm().pauseButton->activeSelf());
  EXPECT_TRUE(gm().BlackOutController->activeSelf());
  // The black-out object is switched on at the close and has to be off again just over a second
  // later.
  Play(1.1f);
  EXPECT_FALSE(gm().BlackOutController->activeSelf());
  EXPECT_EQ(gm().BulletsText->text(), "30/150");  // the submachine gun of level 3, full
}

TEST_F(GamePlayTest, OutOfRangeStoredValuesAreIgnoredAndTheLevelPlays) {
  // 8 is a valid index for the kit, whose weapons run to 11, so the level needs a narrower check
  // of its own before it hands the number on.
  for (int stored : {99, -3, 8}) {
    PlayerPrefs::SetInt("SelectedWeapon", stored);
    engine::LogCapture log;
    StartLevel(4);
    EXPECT_TRUE(
        log.Contains("Stored weapon " + std::to_string(stored) + " is not in this level; carrying weapon 1"));
    EXPECT_EQ(ShownWeaponImage(), 1);
    EXPECT_EQ(gm().weapon->firstWeapon, 1);
    CloseMission();
    EXPECT_EQ(gm().weapon->currentWeapon(), 1);
  }
  // Levels run from 1 to 500 and anything outside goes to the nearer end: 0 and -7 play level 1,
  // 501 and INT_MAX play level 500. The corrected level is also what gets stored, again counted
  // from zero.
  for (auto [stored, played] : {std::pair{0, 1}, {-7, 1}, {501, 500}, {INT_MAX, 500}}) {
    engine::LogCapture log;
    StartLevel(stored);
    EXPECT_EQ(MyGameManager::Instance().CurrentLevel, played);
    EXPECT_TRUE(log.ContainsPrefix("Level " + std::to_string(stored) + " is not a level of this game"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), played - 1);
  }
}

TEST_F(GamePlayTest, WeaponSwitchCyclesOwnedWeaponsAndWrapsToOne) {
  for (int owned : {1, 2, 7}) PlayerPrefs::SetInt("Weapon" + std::to_string(owned), 1);
  PlayerPrefs::SetInt("SelectedWeapon", 2);
  StartLevel(4);
  CloseMission();
  Play(0.5f);
  ASSERT_EQ(gm().weapon->currentWeapon(), 2);
  // From 2 the search goes upward past the weapons not owned to 7, finds nothing higher and wraps
  // to 1, then moves on to 2.
  for (int expected : {7, 1, 2}) {
    gm().ChangeWeaponButtonPressed();
    Play(0.6f);  // the kit takes a moment to change weapons
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), expected);
    EXPECT_EQ(gm().weapon->currentWeapon(), expected);
    EXPECT_EQ(ShownWeaponImage(), expected);
  }
  // Weapon 1 not owned and nothing owned above the weapon in hand: the selection stays.
  PlayerPrefs::SetInt("Weapon1", 0);
  gm().ChangeWeaponButtonPressed();  // 2 -> 7
  Play(0.6f);
  // Weapon 2 is still owned, but wrapping considers weapon 1 alone and does not search on from
  // there, so 7 stays in hand.
  gm().ChangeWeaponButtonPressed();
  Play(0.6f);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 7);
  EXPECT_EQ(gm().weapon->currentWeapon(), 7);
}

TEST_F(GamePlayTest, NoWeaponSwitchInLevelOne) {
  // With three weapons owned, a press would normally have a weapon to change to, so it is the
  // level that refuses. The 7 expected below is the weapon level 1 forces.
  for (int owned : {1, 2, 7}) PlayerPrefs::SetInt("Weapon" + std::to_string(owned), 1);
  StartLevel(1);
  CloseMission();
  Play(0.5f);
  gm().ChangeWeaponButtonPressed();
  Play(0.6f);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 7);
  EXPECT_EQ(gm().weapon->currentWeapon(), 7);
}

TEST_F(GamePlayTest, LevelIsLostAtTwoHitPointsButNotAbove) {
  // 98 damage leaves exactly 2 hit points, which loses; 97.99 leaves 2.01, which does not.
  for (auto [damage, lost] : {std::pair{98.0f, true}, {97.99f, false}}) {
    StartLevel(5);
    CloseMission();
    gm().player->ApplyDamage({damage, false});
    // The dialog comes about a second after the fall: it is not up at 0.9 s and is up at 1.1 s.
    // The health slider has already moved by then.
    Play(0.9f);
    EXPECT_FALSE(ui().LoseDialogue->activeSelf());
    EXPECT_NEAR(gm().HealthSlider->value(), 100.0f - damage, 1e-4f);
    Play(0.2f);
    EXPECT_EQ(ui().LoseDialogue->activeSelf(), lost) << damage;
    EXPECT_EQ(Reported("Level 5 lost"), lost ? 1 : 0);
    EXPECT_EQ(engine::Time::timeScale, lost ? 0.0f : 1.0f);
    for (engine::GameObject* group : ui().Controls) EXPECT_EQ(group->activeSelf(), !lost);
    // Both rounds play level 5, so the first round's "Level 5 lost" would otherwise be counted in
    // the second, which expects none.
    analytics::Analytics::ClearEvents();
  }
}

TEST_F(GamePlayTest, SprintIconShowsTheGaitTheNextPressSelects) {
  StartLevel(4);
  CloseMission();
  EXPECT_EQ(gm().RunOrWalk->sprite.texture, gm().Run.texture);
  gm().SprintButtonPressed();
  EXPECT_EQ(gm().RunOrWalk->sprite.texture, gm().Walk.texture);
  gm().SprintButtonPressed();
  EXPECT_EQ(gm().RunOrWalk->sprite.texture, gm().Run.texture);
}

// The intro comes up two ways: the scene shows it for a newcomer's first level, or a saved record
// asks for it. Either way a robot killed while it plays counts, and the level is won only when
// every robot has fallen.
TEST_F(GamePlayTest, AKillDuringTheIntroCountsHoweverTheIntroCameUp) {
  struct Case {
    const char* how;
    int level;
    bool recordAsksForIntro;
  };
  for (const Case& c : {Case{"newcomer's level 1", 1, false}, Case{"record's intro flag", 3, true}}) {
    SCOPED_TRACE(c.how);
    if (c.recordAsksForIntro) {
      SaveData::Instance = std::make_unique<SaveData>();
      SaveLoad::LoadProgress();
      SaveData::Instance->Level = c.level;
      // False is the value that asks for the intro. The record is saved before the level loads, so
      // that the level finds it there.
      SaveData::Instance->PlayAnimationFirstTime = false;
      SaveLoad::SaveProgress();
    }
    LoadLevel(c.level, 3);
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(gm().StartingAnimation->activeInHierarchy());
    EXPECT_EQ(gm().weapon->currentWeapon(), GameManager::ForcedWeapon(c.level))
        << "the level's weapon in hand";
    // Gives the robots time to appear while the intro is still playing.
    Play(2.5f);
    ASSERT_FALSE(Robots().empty());
    Kill(*Robots().front());
    Play(3.5f);  // longer than the victory's delay
    EXPECT_FALSE(ui().WinDialogue->activeSelf()) << "one kill of three";
    // NoOfEnemies counts down the robots still to fall, 3 - 1 = 2, while enemiesKilled counts up.
    // Skipping the intro must leave both alone, or the level could not be won with the right
    // number of kills.
    EXPECT_EQ(gm().NoOfEnemies, 2);

    Click(gm().StartingAnimation, "IntroCanvas/SkipButton");
    engine::Engine::RunFrames(2);
    EXPECT_EQ(gm().NoOfEnemies, 2) << "the hand-over keeps the kill";
    EXPECT_EQ(gm().EnemiesKilledText->text(), "1 / 3");
    CloseMission();
    // The remaining robots may not have appeared yet, so each round waits a second and kills
    // whichever are standing. The guard ends the loop after 20 rounds if the count never reaches
    // three.
    for (int guard = 0; guard < 20 && gm().enemiesKilled < 3; ++guard) {
      Play(1.0f);
      for (kit::Enemy* robot : Robots())
        if (!robot->dead()) Kill(*robot);
    }
    EXPECT_EQ(gm().enemiesKilled, 3);
    Play(3.5f);
    EXPECT_TRUE(ui().WinDialogue->activeSelf());
    engine::Engine::Reset();
  }
}
