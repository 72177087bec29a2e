// The presentation pieces as the gameplay scene wires them: the newcomer's intro ahead of the
// briefing, the kill message that hides itself, robot name labels, and the final cut scene after
// the last level.
#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "world/RobotNamesController.h"

TEST_F(GamePlayTest, NewcomersIntroPlaysInGameTimeAndTheBriefingFollowsItsHandOver) {
  LoadLevel(1);
  ASSERT_TRUE(gm().StartingAnimation->activeSelf());
  Play(3.0f);
  EXPECT_FALSE(gm().missionInstructionBox->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);  // the intro's glide is not frozen behind a briefing
  Click(gm().StartingAnimation, "IntroCanvas/SkipButton");
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(gm().StartingAnimation->activeSelf());
  EXPECT_TRUE(gm().missionInstructionBox->activeSelf());
  CloseMission();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(GamePlayTest, LaterLevelsOpenWithTheBriefingAndNoIntro) {
  LoadLevel(2);
  EXPECT_FALSE(gm().StartingAnimation->activeSelf());
  EXPECT_TRUE(gm().missionInstructionBox->activeSelf());
}

TEST_F(GamePlayTest, ABriefingClosedWhileItTypesGoesQuiet) {
  LoadLevel(2);
  engine::Engine::RunFrames(5);
  engine::LogCapture log;
  Click(gm().missionInstructionBox, "CloseButton");
  Play(3.0f);
  EXPECT_FALSE(gm().missionInstructionBox->activeSelf());
  EXPECT_FALSE(log.ContainsPrefix("cannot play a disabled audio source"))
      << "the rest of the text typed on into the hidden dialog, each character asking for its click";
}

TEST_F(GamePlayTest, KillMessageHidesItselfAgainAfterEachKill) {
  StartLevel(4, 4, 1);
  CloseMission();
  Play(8.0f);
  ASSERT_GE(Robots().size(), 2u);
  Kill(*Robots()[0]);
  EXPECT_TRUE(gm().EnemyRobotKilledMsg->activeSelf());
  Play(2.0f);
  EXPECT_FALSE(gm().EnemyRobotKilledMsg->activeSelf());
  Kill(*Robots()[0]);
  EXPECT_TRUE(gm().EnemyRobotKilledMsg->activeSelf());
  Play(2.0f);
  EXPECT_FALSE(gm().EnemyRobotKilledMsg->activeSelf());
}

TEST_F(GamePlayTest, FinalCutSceneShowsOnlyWithTheLastLevelsWin) {
  for (const int level : {499, 500}) {
    StartLevel(level, 1, 1);
    CloseMission();
    Play(8.0f);  // draws of out-of-bounds spawn points are lost passes
    ASSERT_EQ(Robots().size(), 1u);
    EXPECT_FALSE(ui().finalCutScene->activeSelf());
    Kill(*Robots()[0]);
    Play(3.5f);
    EXPECT_EQ(ui().finalCutScene->activeSelf(), level == 500) << level;
    EXPECT_EQ(ui().WinDialogue->activeSelf(), level != 500) << "the last won dialog waits for the cut scene";
  }
}

TEST_F(GamePlayTest, RobotNamesLabelTheCanvasOnEachRobotFromTheScenesList) {
  StartLevel(4, 2, 1);
  CloseMission();
  Play(8.0f);
  ASSERT_EQ(Robots().size(), 2u);
  // The kit's robots carry no label; give the first one a canvas with its text widget below it.
  kit::Enemy* labelled = Robots()[0];
  engine::GameObject* tag =
      engine::SceneManager::GetActiveScene()->CreateObject("NameTag", &labelled->transform());
  tag->AddComponent<ui::Canvas>();
  ui::Text* label = tag->AddComponent<ui::Text>();
  gm().FollowPlayer();  // refreshes enemyRobots
  gm().RobotNames();
  const std::vector<std::string>& names = gm().robotNames->names;
  EXPECT_NE(std::find(names.begin(), names.end(), label->text()), names.end()) << label->text();
}
