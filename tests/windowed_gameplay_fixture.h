#pragma once
// The game's scenes drawn in a real (hidden) window at 1280x720 for the screenshot tests, the
// pictures written into $STEELFIELD_SCREENSHOT_DIR (default: the temp directory). The window opens
// once per suite; without a display every test skips.
#include <gtest/gtest.h>

#include <string>

#include "gameplay_fixture.h"
#include "offscreen_window.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "scenes/GamePlay.h"
#include "scenes/MainMenuScene.h"

class WindowedGamePlayTest : public GamePlayTest {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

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

  /// Draws `scene` with its interface and writes the frame as the PNG `name`.
  static void Shoot(engine::Scene& scene, const std::string& name) {
    EXPECT_TRUE(render::WritePng(testwindow::ScreenshotPath(name), kWidth, kHeight,
                                 testwindow::DrawFrame(*renderer_, scene, kWidth, kHeight)));
  }

  static inline window::Window* window_ = nullptr;
  static inline render::Renderer* renderer_ = nullptr;
};
