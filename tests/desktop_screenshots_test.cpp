// Pictures of the desktop and touch HUDs and of the settings, drawn in a real (hidden) window
// into $STEELFIELD_SCREENSHOT_DIR (default: the temp directory). Skipped without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/EventRouting.h"
#include "front_end/FrontEndDriver.h"
#include "gameplay_fixture.h"
#include "offscreen_window.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/DrawList2D.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "progress/PrefKeys.h"
#include "scenes/MainMenuScene.h"

namespace {

namespace drv = front_end::driver;
constexpr int kWidth = 1280, kHeight = 720;

class DesktopScreenshots : public GamePlayTest {
 protected:
  static void SetUpTestSuite() { testwindow::Open(window_, renderer_); }
  static void TearDownTestSuite() { testwindow::Close(window_, renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no display for a window";
    GamePlayTest::SetUp();
    engine::SceneManager::SetSceneList(
        {{"GamePlay", scenes::BuildGamePlay}, {"MainMenu", scenes::BuildMainMenu}});
    ui::Canvas::SetScreenSize(kWidth, kHeight);
    input::InputScheme::Reset();
  }
  void TearDown() override {
    if (!renderer_) return;
    input::InputScheme::Reset();
    input::VirtualInput::Reset();
    GamePlayTest::TearDown();
  }

  static void Shoot(engine::Scene& scene, const std::string& name) {
    EXPECT_TRUE(render::WritePng(testwindow::ScreenshotPath(name), kWidth, kHeight,
                                 testwindow::DrawFrame(*renderer_, scene, kWidth, kHeight)));
  }

  static window::Window* window_;
  static render::Renderer* renderer_;
};

window::Window* DesktopScreenshots::window_ = nullptr;
render::Renderer* DesktopScreenshots::renderer_ = nullptr;

TEST_F(DesktopScreenshots, DesktopAndTouchHudOnSnowAndTheSettings) {
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedEnv, 1);  // snow: the hardest ground for white controls
  engine::Scene& level = StartLevel(3);
  CloseMission();
  engine::Engine::RunFrames(90);  // past the black-out that follows the briefing
  Shoot(level, "steelfield-desktop-hud.png");

  app::EventRouting routing;
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.2f;
  routing.Route(touch);
  touch.type = SDL_FINGERUP;
  routing.Route(touch);
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(drv::Find("Canvas/Hud/TouchControls")->activeInHierarchy());
  Shoot(level, "steelfield-touch-hud.png");

  engine::Scene& menu = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("MainMenu"));
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(drv::Tap("MainMenu/SettingsButton"));
  engine::Engine::RunFrames(30);
  Shoot(menu, "steelfield-settings.png");
}

}  // namespace
