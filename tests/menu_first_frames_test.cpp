// The main menu's first frames in a real (hidden) window, drawn by a renderer that has drawn
// nothing before, as at launch: the first frame clears the screen directly, the next goes once
// through the scaled target, and the picture is the same either way; the store's preview, the
// menu's first camera, then draws at the scaled size. Skipped without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "front_end/FrontEndDriver.h"
#include "platform/engine/Engine.h"
#include "platform/render/Quality.h"
#include "windowed_gameplay_fixture.h"

namespace {

namespace drv = front_end::driver;

using MenuFirstFrames = WindowedGamePlayTest;

TEST_F(MenuFirstFrames, TheFirstFramesShowOnePictureAndTheStoresPreviewDrawsScaled) {
  render::Quality::SetLevel(render::Quality::kDefaultLevel);
  const int scaledWidth = static_cast<int>(std::lround(kWidth * render::Quality::current().renderScale));
  ASSERT_LT(scaledWidth, kWidth) << "the default quality draws the world below the window's size";
  std::unique_ptr<render::Renderer> launch = render::Renderer::Create();
  ASSERT_TRUE(launch);

  engine::Scene& menu = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf("MainMenu"));
  engine::Engine::RunFrames(1);
  // The same moment of the menu drawn three times: straight to the screen, through the scaled
  // target, straight again.
  std::vector<std::vector<std::uint8_t>> pictures;
  std::vector<int> widths;
  for (int frame = 0; frame < 3; ++frame) {
    pictures.push_back(testwindow::DrawFrame(*launch, menu, kWidth, kHeight));
    widths.push_back(launch->stats().renderWidth);
    EXPECT_EQ(launch->stats().cameras, 0);
  }
  EXPECT_EQ(widths, (std::vector<int>{kWidth, scaledWidth, kWidth}));
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the scaled target changed the menu's picture";
  EXPECT_TRUE(pictures[0] == pictures[2]);

  ASSERT_TRUE(drv::Tap("MainMenu/StoreButton"));
  engine::Engine::RunFrames(30);
  const std::vector<std::uint8_t> store = testwindow::DrawFrame(*launch, menu, kWidth, kHeight);
  EXPECT_EQ(launch->stats().cameras, 1);
  EXPECT_EQ(launch->stats().renderWidth, scaledWidth);
  EXPECT_FALSE(store == pictures[0]);
}

}  // namespace
