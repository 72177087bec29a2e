// The whole game by keyboard alone and by gamepad alone: real key and pad events through the
// window loop's routing, from a fresh install through consent, menu, level grid, intro and
// briefing to a won level 1 and back to the menu; Escape closing every dialog with a way back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/LevelFocus.h"
#include "level/GameManager.h"
#include "level/Timer.h"
#include "level_select/ProceduralLevelSelection.h"
#include "level_ui/UIManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputScheme.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/ui/Button.h"
#include "player_devices.h"
#include "player_pad.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "scenes/SceneList.h"
#include "whole_game_fixture.h"

namespace {

namespace driver = front_end::driver;

class MenuDevices : public WholeGameTest {
 protected:
  // What presses the player's three navigation keys: the keyboard's or the pad's.
  struct Controls {
    std::function<void()> press, back, left;
  };
  Controls Keyboard() {
    return {[this] { devices.Tap(SDL_SCANCODE_RETURN); }, [this] { devices.Tap(SDL_SCANCODE_ESCAPE); },
            [this] { devices.Tap(SDL_SCANCODE_LEFT); }};
  }
  Controls Pad(PlayerPad& pad) {
    return {[&pad] { pad.Tap(SDL_CONTROLLER_BUTTON_A); }, [&pad] { pad.Tap(SDL_CONTROLLER_BUTTON_B); },
            [&pad] { pad.Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }};
  }

  static std::string SceneName() { return Active() ? Active()->name() : ""; }
  static std::string Focused() {
    ui::EventSystem* es = ui::EventSystem::current();
    engine::GameObject* o = es ? es->currentSelectedGameObject() : nullptr;
    return o ? o->name() : "";
  }
  static bool InLevel() { return SceneName() == "GamePlay" && GameManager::instance && UIManager::instance; }
  static bool InterstitialClosable() {
    auto* overlay = Active() ? Active()->FindObjectOfType<ads::AdOverlay>() : nullptr;
    return ads::AdService::Instance().interstitialShowing().has_value() && overlay &&
           overlay->interstitialClose && overlay->interstitialClose->IsInteractable();
  }

  /// Waits until the focus starts on `control` in scene `scene`; an interstitial on the way is
  /// closed with the way back once it may close (its close button has the focus then).
  void AwaitFocus(const std::string& scene, const std::string& control, const Controls& controls) {
    const bool reached = FramesUntil(
        [&] {
          if (InterstitialClosable()) {
            EXPECT_EQ(Focused(), "CloseButton");
            controls.back();
          }
          return SceneName() == scene && Focused() == control &&
                 !ads::AdService::Instance().interstitialShowing().has_value();
        },
        6000);
    ASSERT_TRUE(reached) << "in " << SceneName() << " the focus is on '" << Focused() << "', not " << control;
  }

  void KillEveryRobot() {
    const int target = SaveData::Instance->TotalNoOfEnemies;
    for (int guard = 0; guard < 2000 && gm().enemiesKilled < target; ++guard) {
      for (kit::Enemy* robot : Active()->FindObjectsOfType<kit::Enemy>())
        if (!robot->dead()) robot->ApplyDamage({10000.0f, true});
      devices.Frames(1);
    }
    ASSERT_EQ(gm().enemiesKilled, target);
  }

  /// From launch on fresh data: 同意并继续 at the consent, then the main menu with the focus on
  /// 开始游戏.
  void ReachTheMenu(const Controls& controls) {
    engine::SceneManager::LoadScene(0);
    AwaitFocus("Consent", "YesButton", controls);
    controls.press();
    AwaitFocus("MainMenu", "PlayButton", controls);
  }

  /// A new player's first session: consent, menu, grid, intro, briefing, a won level 1 and the
  /// won dialog's way to the menu, every step by `controls` alone.
  void PlayFirstSession(const Controls& controls) {
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu(controls));
    controls.press();
    AwaitFocus("MainMenu", "Level1", controls);  // the highest unlocked level
    controls.press();

    // The intro plays through (its 跳过 holds the focus); then the briefing's 开始战斗 has it.
    ASSERT_TRUE(FramesUntil([] { return InLevel(); }, 600));
    AwaitFocus("GamePlay", "CloseButton", controls);
    ASSERT_TRUE(Shown(gm().missionInstructionBox));
    controls.press();
    ASSERT_FALSE(Shown(gm().missionInstructionBox));
    // The level's interstitial comes as play starts; its close takes the focus once it may.
    ASSERT_TRUE(FramesUntil(
        [&] {
          if (InterstitialClosable()) controls.back();
          return app::LevelIsPlaying();
        },
        600));
    EXPECT_FALSE(gm().GetComponent<Timer>()->stop);

    KillEveryRobot();
    UIManager& ui = *UIManager::instance;
    ASSERT_TRUE(FramesUntil([&] { return Shown(ui.WinDialogue); }, 600)) << "level 1 is won";
    AwaitFocus("GamePlay", "NextButton", controls);  // 下一关
    controls.left();
    EXPECT_EQ(Focused(), "RestartButton");
    controls.left();
    EXPECT_EQ(Focused(), "MenuButton");
    controls.press();
    AwaitFocus("MainMenu", "PlayButton", controls);
  }
};

TEST_F(MenuDevices, KeyboardAlonePlaysTheFirstSessionAndTabWalksTheMenu) {
  const Controls keys = Keyboard();
  PlayFirstSession(keys);
  EXPECT_EQ(input::InputScheme::lastDevice(), input::Device::Keyboard);

  // Tab and Shift+Tab walk the main panel in reading order and come round again.
  const std::string start = Focused();
  devices.Tap(SDL_SCANCODE_TAB);
  const std::string next = Focused();
  EXPECT_NE(next, start);
  devices.Key(SDL_SCANCODE_LSHIFT, true);
  SDL_Event shiftTab{};
  shiftTab.type = SDL_KEYDOWN;
  shiftTab.key.keysym.scancode = SDL_SCANCODE_TAB;
  shiftTab.key.keysym.sym = SDLK_TAB;
  shiftTab.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&shiftTab);
  devices.Frames(1);
  devices.Key(SDL_SCANCODE_TAB, false);
  devices.Key(SDL_SCANCODE_LSHIFT, false);
  devices.Frames(1);
  EXPECT_EQ(Focused(), start);

  // The arrows reach the side panels beside the button column, along the row they are in: the
  // music switch's row runs through 武器商店 to 更多游戏.
  ASSERT_EQ(Focused(), "PlayButton");
  devices.Tap(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(Focused(), "SoundButton");
  devices.Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Focused(), "MusicButton");
  devices.Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(), "StoreButton");
  devices.Tap(SDL_SCANCODE_LEFT);
  EXPECT_EQ(Focused(), "MoreGamesButton");
}

TEST_F(MenuDevices, APadAlonePlaysTheFirstSessionAndStartPausesAndResumes) {
  PlayerPad pad(devices);
  if (!pad.ready()) GTEST_SKIP() << "SDL's virtual joystick is not available";
  const Controls buttons = Pad(pad);
  PlayFirstSession(buttons);
  EXPECT_EQ(input::InputScheme::lastDevice(), input::Device::Gamepad);

  // The left stick moves the focus a step per push, and the shoulder buttons turn the grid's pages.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32000);
  devices.Frames(1);
  EXPECT_EQ(Focused(), "StoreButton");
  devices.Frames(5);
  EXPECT_EQ(Focused(), "StoreButton") << "a held stick moves once";
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  devices.Frames(1);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32000);
  devices.Frames(1);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  devices.Frames(1);
  EXPECT_EQ(Focused(), "PlayButton");
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  auto* grid = Active()->FindObjectOfType<ProceduralLevelSelection>();
  ASSERT_NE(grid, nullptr);
  AwaitFocus("MainMenu", "Level1", buttons);  // level 2 opens by 下一关, not by the way to the menu
  pad.Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(grid->newIndex, 31);
  pad.Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(grid->newIndex, 1);

  // Start pauses a level in play and resumes it; B resumes it too.
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(FramesUntil([] { return InLevel(); }, 600));
  AwaitFocus("GamePlay", "CloseButton", buttons);
  pad.Tap(SDL_CONTROLLER_BUTTON_A);
  devices.Frames(2);
  ASSERT_TRUE(app::LevelIsPlaying());
  UIManager& ui = *UIManager::instance;
  pad.Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Shown(ui.PauseDialogue));
  devices.Frames(1);
  EXPECT_EQ(Focused(), "ResumeButton");  // 继续游戏
  pad.Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(Shown(ui.PauseDialogue));
  EXPECT_TRUE(app::LevelIsPlaying());
  pad.Tap(SDL_CONTROLLER_BUTTON_START);
  pad.Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Shown(ui.PauseDialogue));
  EXPECT_TRUE(app::LevelIsPlaying());
}

// The intro's 跳过 holds the focus: Escape and Return, a pad's B and A, each skip to the briefing;
// the press neither pauses the level nor reaches the briefing or the player after it.
TEST_F(MenuDevices, TheIntrosSkipIsPressedByKeyboardAndPadAndThePressGoesNoFurther) {
  PlayerPad pad(devices);
  struct Case {
    const char* name;
    std::function<void()> press;
    bool needsPad;
  };
  const Case cases[] = {
      {"Escape", [this] { devices.Tap(SDL_SCANCODE_ESCAPE); }, false},
      {"Return", [this] { devices.Tap(SDL_SCANCODE_RETURN); }, false},
      {"pad B", [&pad] { pad.Tap(SDL_CONTROLLER_BUTTON_B); }, true},
      {"pad A", [&pad] { pad.Tap(SDL_CONTROLLER_BUTTON_A); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPad && !pad.ready()) continue;
    engine::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(FramesUntil([] { return InLevel(); }, 600));
    devices.Frames(30);
    ASSERT_TRUE(Shown(gm().StartingAnimation)) << "a new player's first level opens with the intro";
    EXPECT_EQ(Focused(), "SkipButton");
    const float standing = gm().player->transform().position().y;
    c.press();
    EXPECT_FALSE(Shown(gm().StartingAnimation));
    ASSERT_TRUE(FramesUntil([] { return Shown(gm().missionInstructionBox); }, 600));
    devices.Frames(30);
    EXPECT_TRUE(Shown(gm().missionInstructionBox)) << "the briefing waits for its own press";
    EXPECT_FALSE(Shown(UIManager::instance->PauseDialogue));
    EXPECT_NEAR(gm().player->transform().position().y, standing, 0.05f) << "no jump";
    EXPECT_EQ(Focused(), "CloseButton");
  }
}

TEST_F(MenuDevices, ANewPlayerReachesPlayInLevelOneByPressingReturnAlone) {
  engine::SceneManager::LoadScene(0);
  auto playing = [] {
    return InLevel() && !Shown(gm().StartingAnimation) && !Shown(gm().missionInstructionBox) &&
           app::LevelIsPlaying() && !gm().GetComponent<Timer>()->stop;
  };
  for (int presses = 0; presses < 1500 && !playing(); ++presses) {
    devices.Tap(SDL_SCANCODE_RETURN);
    devices.Frames(4);
  }
  ASSERT_TRUE(playing()) << "in " << SceneName() << " with the focus on '" << Focused() << "'";
  EXPECT_EQ(MyGameManager::Instance().CurrentLevel, 1);
}

TEST_F(MenuDevices, EscapeClosesEveryDialogWithAWayBackAndTheFocusReturns) {
  const Controls keys = Keyboard();
  ASSERT_NO_FATAL_FAILURE(ReachTheMenu(keys));

  struct Case {
    const char* opener;  // a main panel button
    const char* screen;  // what it shows
  };
  const Case cases[] = {{"MainMenu/SettingsButton", "SettingsDialog"},
                        {"MainMenu/ProfileButton", "ProfileDialog"},
                        {"MainMenu/PlayButton", "LevelSelection"},
                        {"MainMenu/StoreButton", "WeaponSelection_Canvas"},
                        {"MainMenu/ExitButton", "ExitDialogue"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::string opener = std::string(c.opener).substr(std::string("MainMenu/").size());
    ASSERT_TRUE(devices.ClickOn(c.opener));
    // The quit question asks for an interstitial at once: Escape closes it once it may.
    ASSERT_TRUE(FramesUntil(
        [] {
          return !ads::AdService::Instance().interstitialShowing().has_value() || InterstitialClosable();
        },
        600));
    if (ads::AdService::Instance().interstitialShowing().has_value()) {
      devices.Tap(SDL_SCANCODE_ESCAPE);
      EXPECT_FALSE(ads::AdService::Instance().interstitialShowing().has_value());
    }
    ASSERT_NE(driver::Find(c.screen), nullptr);
    devices.Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(driver::Find(c.screen), nullptr);
    devices.Frames(1);
    EXPECT_EQ(Focused(), opener) << "the focus comes back to what opened it";
  }
  // On the main panel itself Escape asks whether to quit; the focus waits on 继续游戏.
  devices.Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_NE(driver::Find("ExitDialogue"), nullptr);
  AwaitFocus("MainMenu", "NoButton", keys);
}

TEST_F(MenuDevices, TheMouseWheelTurnsTheLevelGridsPages) {
  const Controls keys = Keyboard();
  ASSERT_NO_FATAL_FAILURE(ReachTheMenu(keys));
  keys.press();
  AwaitFocus("MainMenu", "Level1", keys);
  auto* grid = Active()->FindObjectOfType<ProceduralLevelSelection>();
  ASSERT_NE(grid, nullptr);
  auto wheel = [&](int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    SDL_PushEvent(&e);
    devices.Frames(1);
  };
  devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {640, 300});  // the pointer over the grid
  devices.Frames(1);
  wheel(-1);
  EXPECT_EQ(grid->newIndex, 31);
  wheel(-1);
  EXPECT_EQ(grid->newIndex, 61);
  wheel(2);
  EXPECT_EQ(grid->newIndex, 31) << "one page a turn of the wheel, however far it went";
}

}  // namespace
