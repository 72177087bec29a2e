#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

using storage::PlayerPrefs;

TEST_F(GamePlayTest, FreshLevelOneStartsWithTheMissionAndItsWeapon) {
  StartLevel(1);
  EXPECT_EQ(gm().levelNum->text(), "关卡: 1");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeapon"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 0);
  EXPECT_TRUE(gm().weaponsImages[7]->activeSelf());
  EXPECT_TRUE(gm().missionInstructionBox->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  CloseMission();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(gm().missionText->text().empty());
}
