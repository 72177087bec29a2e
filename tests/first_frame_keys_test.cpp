// A key pressed the moment a screen appears is answered: the player who sees the main menu, the
// level grid or a level's briefing and presses at once gets the press, as a click would.
#include <gtest/gtest.h>

#include <string>

#include "front_end/FrontEndDriver.h"
#include "level/GameManager.h"
#include "platform/ui/EventSystem.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "whole_game_fixture.h"

namespace {

namespace driver = front_end::driver;

class FirstFrameKeys : public WholeGameTest {
 protected:
  static std::string SceneName() { return Active() ? Active()->name() : ""; }
  static std::string Focused() {
    ui::EventSystem* es = ui::EventSystem::current();
    engine::GameObject* o = es ? es->currentSelectedGameObject() : nullptr;
    return o ? o->name() : "";
  }
};

TEST_F(FirstFrameKeys, MenuAndLevelGridTakeReturnInTheirFirstShownFrame) {
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(FramesUntil([] { return driver::AnswerConsent(true); }, 600));
  ASSERT_TRUE(FramesUntil([] { return driver::Find("MainMenu/PlayButton") != nullptr; }, 6000));
  devices.Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(driver::Find("LevelSelection")) << "focus on '" << Focused() << "'";

  // Back to the menu, and the grid again by Return: the frame it shows, Return plays level 1.
  devices.Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(FramesUntil([] { return driver::Find("MainMenu/PlayButton") != nullptr; }, 60));
  devices.Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(driver::Find("LevelSelection"));
  EXPECT_EQ(Focused(), "Level1");
  devices.Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(FramesUntil([] { return SceneName() == "GamePlay"; }, 600)) << "focus on '" << Focused() << "'";
}

TEST_F(FirstFrameKeys, BriefingClosesOnReturnPressedInItsFirstShownFrame) {
  LoadLevelTwo();
  ASSERT_TRUE(FramesUntil([] { return GameManager::instance && Shown(gm().missionInstructionBox); }, 600));
  devices.Tap(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(Shown(gm().missionInstructionBox)) << "focus on '" << Focused() << "'";
}

TEST_F(FirstFrameKeys, ANewPlayersIntroAndBriefingEachTakeReturnInTheirFirstShownFrame) {
  MyGameManager::Instance().CurrentLevel = 1;
  engine::SceneManager::LoadScene("GamePlay");
  ASSERT_TRUE(FramesUntil([] { return GameManager::instance && Shown(gm().StartingAnimation); }, 600));
  devices.Tap(SDL_SCANCODE_RETURN);  // 跳过
  ASSERT_FALSE(Shown(gm().StartingAnimation)) << "focus on '" << Focused() << "'";
  ASSERT_TRUE(FramesUntil([] { return Shown(gm().missionInstructionBox); }, 600));
  devices.Tap(SDL_SCANCODE_RETURN);  // 开始战斗
  EXPECT_FALSE(Shown(gm().missionInstructionBox)) << "focus on '" << Focused() << "'";
}

}  // namespace
