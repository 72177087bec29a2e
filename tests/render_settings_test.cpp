// Quality levels, the main camera, culling and the headless screen: the settings game code
// reads and writes without a window.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
#include "platform/window/Screen.h"

namespace {

// Each row holds the level asked for, the level that must result and whether a warning is due.
// Levels run from 0 to 5, so 99 ends as 5 and -1 as 0, while the two end levels themselves pass
// silently.
TEST(RenderQuality, OutOfRangeLevelsAreClampedWithAWarning) {
  struct Case {
    int asked, used;
    bool warns;
  };
  for (const Case& c : {Case{3, 3, false}, Case{0, 0, false}, Case{5, 5, false}, Case{-1, 0, true},
                        Case{99, 5, true}, Case{-2147483647 - 1, 0, true}}) {
    // A new capture for each row keeps a warning from an earlier row from satisfying this one.
    engine::LogCapture log;
    render::Quality::SetLevel(c.asked);
    EXPECT_EQ(render::Quality::GetLevel(), c.used) << c.asked;
    EXPECT_EQ(log.ContainsPrefix("Quality level"), c.warns) << c.asked;
  }
  EXPECT_EQ(render::Quality::Name(0), "Very Low");
  EXPECT_EQ(render::Quality::Name(5), "Ultra");
  EXPECT_EQ(render::Quality::Name(42), "Ultra");
  EXPECT_EQ(render::Quality::Describe(0).shadowMapSize, 0) << "no shadows at the lowest level";
  EXPECT_FLOAT_EQ(render::Quality::Describe(0).renderScale, 0.5f);
  EXPECT_FLOAT_EQ(render::Quality::Describe(5).renderScale, 1.0f);
  // The level is static state shared by the whole process, so the default goes back for the tests
  // that follow.
  render::Quality::SetLevel(render::Quality::kDefaultLevel);
}

// The tagged camera wins although its depth of -1 is below the 2 of `high`. Taking away the
// current winner twice then exposes the next choice in turn.
TEST(RenderCamera, MainIsTheTaggedCameraElseTheDeepestEnabledOne) {
  engine::Engine::Reset();
  render::Camera *low = nullptr, *high = nullptr, *tagged = nullptr;
  engine::SceneManager::LoadImmediately("Cameras", [&](engine::Scene& s) {
    low = s.CreateObject("Low")->AddComponent<render::Camera>();
    high = s.CreateObject("High")->AddComponent<render::Camera>();
    high->depth = 2.0f;
    auto* t = s.CreateObject("Tagged");
    t->tag = "MainCamera";
    tagged = t->AddComponent<render::Camera>();
    tagged->depth = -1.0f;
  });
  EXPECT_EQ(render::Camera::main(), tagged);
  // The two ways to take a camera out are both tried: deactivating its object here, and disabling
  // just the component below.
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(render::Camera::main(), high);
  high->SetEnabled(false);
  EXPECT_EQ(render::Camera::main(), low);
  engine::Engine::Reset();
}

TEST(RenderCamera, FrustumKeepsWhatIsAheadAndDropsWhatIsBehind) {
  engine::Engine::Reset();
  render::Camera* cam = nullptr;
  engine::SceneManager::LoadImmediately("Cull", [&](engine::Scene& s) {
    cam = s.CreateObject("Eye")->AddComponent<render::Camera>();
    cam->transform().SetPosition({0, 2, 0});
    cam->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  });
  // The product maps world positions to clip space, so the planes taken from it are in world space
  // and boxes can be tested without transforming them first.
  const render::Frustum f =
      render::Frustum::FromMatrix(cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix());
  auto box = [](glm::vec3 c) {
    // Bounds start empty and grow to take in each point. The centre {10, 2, 0} gives a unit cube
    // from {9.5, 1.5, -0.5} to {10.5, 2.5, 0.5}.
    render::Bounds b;
    b.Encapsulate(c - 0.5f);
    b.Encapsulate(c + 0.5f);
    return b;
  };
  EXPECT_TRUE(f.Intersects(box({10, 2, 0})));
  // With the view along +x, x is the distance ahead and z the offset to the side. 5 across at 10
  // ahead is about 27 degrees off the axis; the 40 across tested below is about 76.
  EXPECT_TRUE(f.Intersects(box({10, 2, 5}))) << "to the side but within the view";
  EXPECT_FALSE(f.Intersects(box({-10, 2, 0}))) << "behind";
  EXPECT_FALSE(f.Intersects(box({10, 2, 40}))) << "far to the side";
  EXPECT_FALSE(f.Intersects(box({2000, 2, 0}))) << "past the far plane";
  // Bounds that took in no point must count as outside, or objects without geometry would be
  // drawn.
  EXPECT_FALSE(f.Intersects(render::Bounds{})) << "nothing to draw";
  engine::Engine::Reset();
}

TEST(RenderScreen, HeadlessRecordsRequestsAndRefusesAbsurdSizes) {
  window::Screen::Reset();
  EXPECT_EQ(window::Screen::width(), 1280);
  EXPECT_EQ(window::Screen::height(), 720);
  EXPECT_FALSE(window::Screen::fullScreen());
  const window::Resolution display = window::Screen::currentResolution();
  window::Screen::SetResolution(display.width, display.height, true);
  EXPECT_TRUE(window::Screen::fullScreen());
  EXPECT_EQ(window::Screen::width(), display.width);
  // Full screen is on at this point and each refused request asks for a window, so a request
  // applied in part would show as a changed mode.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 720}, std::pair{100000, 720}}) {
    engine::LogCapture log;
    window::Screen::SetResolution(w, h, false);
    EXPECT_TRUE(log.ContainsPrefix("Resolution")) << w << "x" << h;
    EXPECT_TRUE(window::Screen::fullScreen()) << "left as it was";
  }
  window::Screen::SetResolution(1280, 720, false);
  EXPECT_FALSE(window::Screen::fullScreen());
  window::Screen::SetSleepTimeout(window::Screen::kNeverSleep);
  EXPECT_EQ(window::Screen::sleepTimeout(), window::Screen::kNeverSleep);
  window::Screen::Reset();
}

TEST(RenderPng, WritesRowsFromTheTopAndRefusesBadInput) {
  const auto path = (std::filesystem::temp_directory_path() / "steelfield_render_test.png").string();
  // 2x2: red, green on top; blue, white below.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(render::WritePng(path, 2, 2, rgba));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // The format is set between the two read calls: the first fills in the file's own format, the
  // second converts to the one asked for. PNG_IMAGE_SIZE depends on it, so the buffer is sized
  // afterwards.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows with the top one first, so equal bytes prove the
  // row order as well as the colours.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  EXPECT_EQ(read, rgba);
  std::filesystem::remove(path);

  // The capture starts after the successful write, so the three lines counted at the end belong to
  // the three refusals. The first of these needs 3 x 2 x 4 = 24 bytes and gets 16.
  engine::LogCapture log;
  EXPECT_FALSE(render::WritePng(path, 3, 2, rgba)) << "too few pixels";
  EXPECT_FALSE(render::WritePng(path, 0, 0, {}));
  EXPECT_FALSE(render::WritePng("/nonexistent-dir/x.png", 2, 2, rgba));
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
