// Pictures of the keyboard and pad focus: the ring on the main menu, the level grid and a
// dialog after the keyboard, and the pad's button badges after the pad, drawn in a real (hidden)
// window into $STEELFIELD_SCREENSHOT_DIR (default: the temp directory). Skipped without a display.
#include <gtest/gtest.h>

#include "front_end/FrontEndDriver.h"
#include "platform/input/InputScheme.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PadButtonIcon.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "windowed_gameplay_fixture.h"

namespace {

namespace drv = front_end::driver;

class FocusScreenshots : public WindowedGamePlayTest {
 protected:
  static std::string Focused() {
    engine::GameObject* o = ui::EventSystem::current()->currentSelectedGameObject();
    return o ? o->name() : "";
  }
};

TEST_F(FocusScreenshots, RingsAfterTheKeyboardAndBadgesAfterThePad) {
  input::InputScheme::Used(input::Device::Keyboard);
  engine::Scene& menu = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("MainMenu"));
  engine::Engine::RunFrames(30);
  EXPECT_EQ(Focused(), "PlayButton");
  Shoot(menu, "focus-menu-keyboard.png");

  ASSERT_TRUE(drv::Tap("MainMenu/ProfileButton"));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(Focused(), "OkButton");
  Shoot(menu, "focus-profile-dialog.png");
  ASSERT_TRUE(drv::Tap("ProfileDialog/Card/Body/CloseButton"));

  ASSERT_TRUE(drv::Tap("MainMenu/PlayButton"));
  engine::Engine::RunFrames(30);
  EXPECT_EQ(Focused(), "Level1");
  Shoot(menu, "focus-level-grid.png");

  input::InputScheme::Used(input::Device::Gamepad);
  ASSERT_TRUE(drv::Tap("LevelSelection/BackButton"));
  engine::Engine::RunFrames(30);
  Shoot(menu, "focus-menu-pad.png");

  engine::Scene& level = StartLevel(3);
  engine::Engine::RunFrames(600);  // the briefing typed out
  EXPECT_EQ(Focused(), "CloseButton");
  Shoot(level, "focus-briefing-pad.png");

  // In play, the pickup's prompt names the pad's Y instead of the key E.
  CloseMission();
  engine::Engine::RunFrames(90);
  gm().PickUpButton->SetActive(true);
  engine::Engine::RunFrames(1);
  engine::GameObject* prompt = drv::Find("Canvas/Hud/KeyPrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetComponent<ui::Text>()->text(), "按 　 拾取");
  auto* icon = prompt->GetComponent<ui::PadButtonIcon>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->enabled());
  EXPECT_EQ(icon->letter, 'Y');
  Shoot(level, "focus-hud-pad-prompt.png");
  input::InputScheme::Used(input::Device::Keyboard);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(prompt->GetComponent<ui::Text>()->text(), "按 E 拾取");
  EXPECT_FALSE(icon->enabled());
}

}  // namespace
