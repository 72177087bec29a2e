// The phone's API on the desktop: the gameplay frame drawn through an OpenGL ES 3 context looks
// like the same frame drawn through the core profile. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gameplay_fixture.h"
#include "offscreen_window.h"
#include "platform/render/Quality.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class RenderGles : public GamePlayTest {
 protected:
  // Opens a window of the given kind, draws the scene and its interface once, closes it again.
  static std::vector<std::uint8_t> Shoot(engine::Scene& scene, bool gles, bool* gotGles) {
    window::Window* window = nullptr;
    render::Renderer* renderer = nullptr;
    testwindow::Open(window, renderer, gles);
    std::vector<std::uint8_t> rgba;
    if (renderer) {
      *gotGles = window->isGles();
      ui::Canvas::SetScreenSize(kWidth, kHeight);
      rgba = testwindow::DrawFrame(*renderer, scene, kWidth, kHeight);
    }
    testwindow::Close(window, renderer);
    return rgba;
  }
};

TEST_F(RenderGles, GameplayFrameMatchesTheCoreProfile) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
  render::Quality::SetLevel(5);  // every pass: shadows with four taps, full resolution
  engine::Scene& scene = StartLevel(20, 8);
  CloseMission();
  Play(6.0f);  // robots out of their spawn points
  bool coreIsGles = true, esIsGles = false;
  const std::vector<std::uint8_t> core = Shoot(scene, false, &coreIsGles);
  const std::vector<std::uint8_t> es = Shoot(scene, true, &esIsGles);
  render::Quality::SetLevel(render::Quality::kDefaultLevel);
  ASSERT_EQ(core.size(), static_cast<size_t>(kWidth) * kHeight * 4);
  ASSERT_EQ(es.size(), core.size());
  EXPECT_FALSE(coreIsGles);
  ASSERT_TRUE(esIsGles) << "no OpenGL ES 3 context was handed out";
  EXPECT_TRUE(
      render::WritePng(testwindow::ScreenshotPath("render_gameplay_core.png"), kWidth, kHeight, core));
  EXPECT_TRUE(render::WritePng(testwindow::ScreenshotPath("render_gameplay_gles.png"), kWidth, kHeight, es));

  // Close: the mean difference is a small fraction of one step, and few pixels differ visibly
  // (the sky's clouds drift with real time between the two shots).
  double sum = 0.0;
  long visible = 0, distinct = 0;
  for (size_t i = 0; i < core.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(core[i + c]) - int(es[i + c])));
    sum += worst;
    visible += worst > 24;
    if (core[i] != core[0] || core[i + 1] != core[1]) ++distinct;
  }
  const double pixels = static_cast<double>(kWidth) * kHeight;
  EXPECT_LT(sum / pixels, 2.0);
  EXPECT_LT(static_cast<double>(visible) / pixels, 0.01);
  EXPECT_GT(static_cast<double>(distinct) / pixels, 0.5) << "not one flat colour";
}

}  // namespace
