// Pictures of the desktop and touch HUDs and of the settings, drawn in a real (hidden) window
// into $STEELFIELD_SCREENSHOT_DIR (default: the temp directory). Skipped without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/EventRouting.h"
#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/DrawList2D.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "progress/PrefKeys.h"
#include "progress/SaveLoad.h"
#include "scenes/MainMenuScene.h"
#include "windowed_gameplay_fixture.h"

namespace {

namespace drv = front_end::driver;

using DesktopScreenshots = WindowedGamePlayTest;

// A finger on the sky through the window's event routing: the touch controls come out.
void TouchTheScreen() {
  app::EventRouting routing;
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.2f;
  routing.Route(touch);
  touch.type = SDL_FINGERUP;
  routing.Route(touch);
  engine::Engine::RunFrames(2);
}

TEST_F(DesktopScreenshots, DesktopAndTouchHudOnSnowAndTheSettings) {
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedEnv, 1);  // snow: the hardest ground for white controls
  engine::Scene& level = StartLevel(3);
  CloseMission();
  engine::Engine::RunFrames(90);  // past the black-out that follows the briefing
  Shoot(level, "steelfield-desktop-hud.png");

  TouchTheScreen();
  ASSERT_TRUE(drv::Find("Canvas/Hud/TouchControls")->activeInHierarchy());
  Shoot(level, "steelfield-touch-hud.png");

  engine::Scene& menu = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("MainMenu"));
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(drv::Tap("MainMenu/SettingsButton"));
  engine::Engine::RunFrames(30);
  Shoot(menu, "steelfield-settings.png");
}

// The level's banner, the settings over the pause with their numbers, the largest interface, the
// won dialog with and without 下一关, and the grid's reward markers on locked levels.
TEST_F(DesktopScreenshots, TheLevelsBannerSettingsWonDialogsAndRewardMarkers) {
  engine::Scene& level = StartLevel(3);
  CloseMission();
  engine::Engine::RunFrames(90);
  Shoot(level, "steelfield-level-banner-desktop.png");
  TouchTheScreen();
  Shoot(level, "steelfield-level-banner-touch.png");

  input::InputScheme::Reset();
  ui().Pause();
  engine::Engine::RunFrames(2);
  Shoot(level, "steelfield-pause.png");
  Click(ui().PauseDialogue, "SettingsButton");
  engine::Engine::RunFrames(2);
  Shoot(level, "steelfield-level-settings.png");
  ui().Resume();

  GameSettings::SetInterfaceScale(1.5f);
  engine::Engine::RunFrames(2);
  Shoot(level, "steelfield-interface-150.png");
  TouchTheScreen();
  Shoot(level, "steelfield-touch-150.png");
  GameSettings::SetInterfaceScale(1.0f);

  for (const int won : {3, 500}) {
    engine::Scene& scene = StartLevel(won, 1, 1);
    CloseMission();
    engine::Engine::RunFrames(480);
    Kill(*Robots()[0]);
    Play(3.5f);
    if (won == 500) Click(drv::Find("FinalCanvas"), "ContinueButton");
    engine::Engine::RunFrames(60);
    Shoot(scene, "steelfield-won-level" + std::to_string(won) + ".png");
  }

  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Level = 1;
  SaveLoad::SaveProgress();
  engine::Scene& menu = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("MainMenu"));
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(drv::OpenLevelGrid());
  engine::Engine::RunFrames(2);
  Shoot(menu, "steelfield-grid-markers-page1.png");
  ASSERT_TRUE(drv::Tap("LevelSelection/NextButton"));
  engine::Engine::RunFrames(2);
  Shoot(menu, "steelfield-grid-markers-page2.png");
}

}  // namespace
