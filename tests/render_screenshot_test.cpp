// The renderer in a real (hidden) window: the showcase scene under each theme, written as PNGs
// and checked for what the eye would check. Skipped when there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>

#include "offscreen_window.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFacing.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/PointLight.h"
#include "platform/render/Quality.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "render_showcase.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Image {
  std::vector<std::uint8_t> rgba;
  /// Mean colour (0..1) of a rectangle given in fractions of the image.
  glm::vec3 Mean(float x0, float y0, float x1, float y1) const {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); ++y)
      for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); ++x) {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        sum += glm::dvec3(p[0], p[1], p[2]) / 255.0;
        ++n;
      }
    return glm::vec3(sum / static_cast<double>(std::max(n, 1)));
  }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * kWidth + x) * 4]; }
};

class RenderWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testwindow::Open(window_, renderer_); }
  static void TearDownTestSuite() { testwindow::Close(window_, renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no display for a window";
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
  }

  // Builds the showcase, lets its effects run, then draws one frame of it.
  Image Shoot(int theme, int robots = 30, const std::function<void(engine::Scene&)>& adjust = {},
              const render::DrawList2D* ui = nullptr) {
    engine::Engine::Reset();
    auto& scene = engine::SceneManager::LoadImmediately(
        "Showcase", [&](engine::Scene& s) { render_showcase::Build(s, theme, robots); });
    engine::Engine::RunFrames(90);
    render_showcase::Fire(scene);
    if (adjust) adjust(scene);
    renderer_->Render(scene, ui, kWidth, kHeight);
    return Image{renderer_->ReadPixels(kWidth, kHeight)};
  }

  static window::Window* window_;
  static render::Renderer* renderer_;
};

window::Window* RenderWindow::window_ = nullptr;
render::Renderer* RenderWindow::renderer_ = nullptr;

TEST_F(RenderWindow, ThemesLookAsTheySay) {
  const char* names[3] = {"render_green.png", "render_snow.png", "render_desert.png"};
  Image shots[3];
  for (int theme = 0; theme < 3; ++theme) {
    shots[theme] = Shoot(theme);
    EXPECT_TRUE(
        render::WritePng(testwindow::ScreenshotPath(names[theme]), kWidth, kHeight, shots[theme].rgba));
  }
  const glm::vec3 greenSky = shots[0].Mean(0.3f, 0.0f, 0.7f, 0.08f);
  const glm::vec3 snowSky = shots[1].Mean(0.3f, 0.0f, 0.7f, 0.08f);
  const glm::vec3 desertSky = shots[2].Mean(0.3f, 0.0f, 0.7f, 0.08f);
  EXPECT_GT(greenSky.b, greenSky.r + 0.15f) << "a clear blue sky";
  EXPECT_LT(std::abs(snowSky.b - snowSky.r), 0.12f) << "a grey overcast";
  EXPECT_GT(desertSky.r, greenSky.r + 0.05f) << "a warmer, hazier sky";

  const glm::vec3 greenGround = shots[0].Mean(0.0f, 0.85f, 0.6f, 1.0f);
  const glm::vec3 snowGround = shots[1].Mean(0.0f, 0.85f, 0.6f, 1.0f);
  const glm::vec3 desertGround = shots[2].Mean(0.0f, 0.85f, 0.6f, 1.0f);
  EXPECT_GT(greenGround.g, greenGround.r) << "grass";
  EXPECT_GT(snowGround.r + snowGround.g + snowGround.b,
            2.0f * (greenGround.r + greenGround.g + greenGround.b))
      << "snow";
  EXPECT_GT(desertGround.r, desertGround.b + 0.15f) << "sand";
}

TEST_F(RenderWindow, WeaponAndRobotsAreOnScreen) {
  const Image armed = Shoot(0);
  const Image unarmed = Shoot(0, 30, [](engine::Scene& s) { s.Find("Rifle")->SetActive(false); });
  const Image empty = Shoot(0, 0);
  // The rifle sits low on the right; the robots stand in the middle band.
  const glm::vec3 gunDiff = armed.Mean(0.55f, 0.6f, 0.8f, 1.0f) - unarmed.Mean(0.55f, 0.6f, 0.8f, 1.0f);
  EXPECT_GT(glm::length(gunDiff), 0.03f);
  const glm::vec3 robotDiff = armed.Mean(0.1f, 0.3f, 0.9f, 0.6f) - empty.Mean(0.1f, 0.3f, 0.9f, 0.6f);
  EXPECT_GT(glm::length(robotDiff), 0.02f);
  EXPECT_GT(renderer_->stats().meshesCulled, 0) << "props behind the player are skipped";
}

TEST_F(RenderWindow, CopiesOfAMeshDrawTogether) {
  Shoot(0, 30);
  const render::FrameStats stats = renderer_->stats();
  EXPECT_GE(stats.meshesDrawn, 30);
  // The robots share one mesh and material, the trees and crates theirs: one call each.
  EXPECT_LT(stats.drawCalls * 3, stats.meshesDrawn) << stats.drawCalls << " calls";
}

TEST_F(RenderWindow, DistantRobotsDrawCoarseAndCastShadowsOnlyWhereTheyShow) {
  render::Quality::SetLevel(render::Quality::kLevelCount - 1);
  const render::MeshRef robot = render::meshes::RobotWhole();
  ASSERT_TRUE(robot->lod && robot->lod->lod);
  const render::MeshRef &distant = robot->lod, &far = robot->lod->lod;
  ASSERT_LT(far->triangleCount(), distant->triangleCount());
  ASSERT_LT(distant->triangleCount(), robot->triangleCount());
  // One robot on the ground `ahead` metres along the player's view (negative: behind them), seen
  // through a lens of `fov` degrees: the triangles drawn are those of `step` the eye may see.
  const struct {
    float ahead, fov;
    const render::MeshRef& step;
    bool castsShadow;
  } cases[] = {
      {10.0f, 60.0f, robot, true},
      {robot->lodDistance + 5.0f, 60.0f, distant, true},
      {distant->lodDistance + 10.0f, 60.0f, far, true},
      {distant->lodDistance + 10.0f, 15.0f, robot, true},  // through a sniper's sight: whole
      {distant->lodDistance + 10.0f, 90.0f, far, true},
      // The sun stands behind the player: the robot behind them is in its view, but its shadow
      // falls short of the player's.
      {-10.0f, 60.0f, robot, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ahead << " m ahead, " << c.fov << " degrees");
    const auto lens = [&](engine::Scene& s) {
      s.Find("PlayerCamera")->GetComponent<render::Camera>()->fieldOfView = c.fov;
    };
    Shoot(0, 0, lens);
    const render::FrameStats none = renderer_->stats();
    glm::vec3 eyeInRobot(0.0f);
    Shoot(0, 0, [&](engine::Scene& s) {
      lens(s);
      engine::GameObject* player = s.Find("PlayerCamera");
      const engine::Transform& eye = player->transform();
      const glm::vec3 feet = eye.position() +
                             glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z)) * c.ahead -
                             glm::vec3(0, 1.7f, 0);
      engine::GameObject* lone = s.CreateObject("LoneRobot");
      lone->AddComponent<render::MeshRenderer>(robot, nullptr);
      lone->transform().SetPosition(feet);
      eyeInRobot = eye.position() - feet;
    });
    const render::FrameStats stats = renderer_->stats();
    if (c.ahead > 0.0f) {
      render::MeshFacing& facing = *c.step->facing;
      EXPECT_EQ(stats.triangles - none.triangles,
                facing.Part(facing.FacingPoint(eyeInRobot), c.step)->triangleCount());
    }
    EXPECT_EQ(stats.shadowCasters, none.shadowCasters + (c.castsShadow ? 1 : 0));
  }
}

// Rows of whole robots ahead of the player from 6 to 60 metres, turned every way.
void AddWholeRobots(engine::Scene& s, const render::MeshRef& mesh, bool castShadows) {
  const engine::Transform& eye = s.Find("PlayerCamera")->transform();
  const glm::vec3 ahead = glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z));
  int n = 0;
  for (float distance = 6.0f; distance <= 60.0f; distance += 6.0f)
    for (float across = -6.0f; across <= 6.0f; across += 3.0f, ++n) {
      const glm::vec3 p = eye.position() + ahead * distance + eye.right() * (across + distance * 0.1f);
      engine::GameObject* robot = s.CreateObject("WholeRobot");
      robot->transform().SetPosition(scenes::GameplayMap::Get().OnGround(p.x, p.z));
      robot->transform().SetEulerAngles({0, static_cast<float>(n) * 41.0f, 0});
      robot->AddComponent<render::MeshRenderer>(mesh, nullptr)->castShadows = castShadows;
    }
}

// `mesh` and its stand-ins as they are, but drawn whole: without the groups of faces turned to
// the eye, and without those turned to the sun too when `casters`.
render::MeshRef WithoutFacing(const render::MeshRef& mesh, bool casters) {
  auto copy = std::make_shared<render::Mesh>(*mesh);
  copy->facing = nullptr;
  if (mesh->lod) copy->lod = WithoutFacing(mesh->lod, casters);
  if (casters && mesh->shadowCaster) {
    copy->shadowCaster = std::make_shared<render::Mesh>(*mesh->shadowCaster);
    copy->shadowCaster->facing = nullptr;
  }
  return copy;
}

// Robots are drawn from the faces that can be turned to the eye, and cast their shadows from the
// faces turned to the sun: what the driver would have culled or hidden goes, the picture stays.
TEST_F(RenderWindow, RobotsDrawnFromTheirFacingFacesLookTheSame) {
  render::Quality::SetLevel(render::Quality::kLevelCount - 1);
  const render::MeshRef robot = render::meshes::RobotWhole();
  std::vector<std::uint8_t> ground;
  const auto shoot = [&](const render::MeshRef& mesh, bool castShadows) {
    const Image shot = Shoot(1, 0, [&](engine::Scene& s) { AddWholeRobots(s, mesh, castShadows); });
    // The lower half: the sky's clouds drift with the clock.
    return std::vector<std::uint8_t>(shot.rgba.begin() + kWidth * kHeight * 4 / 2, shot.rgba.end());
  };
  // Pixels where a colour differs by more than `by` out of 255.
  const auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int by) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      n += std::abs(a[i] - b[i]) > by || std::abs(a[i + 1] - b[i + 1]) > by ||
           std::abs(a[i + 2] - b[i + 2]) > by;
    return n;
  };
  const auto drawn = shoot(robot, true);
  const int trianglesDrawn = renderer_->stats().triangles;
  const auto whole = shoot(WithoutFacing(robot, false), true);
  EXPECT_LT(trianglesDrawn, renderer_->stats().triangles);
  const auto wholeShadows = shoot(WithoutFacing(robot, true), true);
  const auto unshadowed = shoot(robot, false);
  EXPECT_EQ(differing(drawn, whole, 0), 0);
  const int shadowPixels = differing(wholeShadows, unshadowed, 8);
  EXPECT_GT(shadowPixels, 2000) << "the robots cast shadows";
  // Only at the edges of shadows, faintly: there the depth bias of a steep face turned to the sun
  // is larger than that of the flat face behind it, which used to win.
  EXPECT_LT(differing(drawn, wholeShadows, 8), shadowPixels / 20);
  EXPECT_LT(differing(drawn, wholeShadows, 25), shadowPixels / 500);
}

TEST_F(RenderWindow, QualityScalesResolutionAndShadows) {
  render::Quality::SetLevel(0);
  Shoot(0);
  const render::FrameStats low = renderer_->stats();
  render::Quality::SetLevel(5);
  Shoot(0);
  const render::FrameStats ultra = renderer_->stats();
  EXPECT_EQ(low.renderWidth, kWidth / 2);
  EXPECT_EQ(low.shadowCasters, 0);
  EXPECT_EQ(ultra.renderWidth, kWidth);
  EXPECT_GT(ultra.shadowCasters, 0);
}

// The world drawn at a reduced size is scaled up over the whole window, the right way up: a
// camera's plain background fills every pixel, and nothing of the frame before shows through.
TEST_F(RenderWindow, ScaledUpWorldCoversTheWindowExactly) {
  auto shootPlain = [&](const glm::vec4& colour) {
    engine::Engine::Reset();
    auto& scene = engine::SceneManager::LoadImmediately("Plain", [&](engine::Scene& s) {
      auto* camera = s.CreateObject("Eye")->AddComponent<render::Camera>();
      camera->clearFlags = render::CameraClear::SolidColor;
      camera->backgroundColor = colour;
    });
    renderer_->Render(scene, nullptr, kWidth, kHeight);
    return Image{renderer_->ReadPixels(kWidth, kHeight)};
  };
  const glm::vec4 before{0.9f, 0.1f, 0.1f, 1.0f}, plain{0.2f, 0.6f, 0.4f, 1.0f};
  for (int level = 0; level < render::Quality::kLevelCount; ++level) {
    SCOPED_TRACE(render::Quality::Name(level));
    render::Quality::SetLevel(level);
    shootPlain(before);
    const Image shot = shootPlain(plain);
    int off = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        for (int c = 0; c < 3; ++c)
          if (std::abs(shot.At(x, y)[c] - static_cast<int>(std::lround(plain[c] * 255.0f))) > 1) ++off;
    EXPECT_EQ(off, 0);
  }
  // A sky above a darker ground stays above it once scaled up.
  render::Quality::SetLevel(render::Quality::kDefaultLevel);
  const Image world = Shoot(0, 0);
  EXPECT_GT(world.Mean(0.0f, 0.0f, 1.0f, 0.1f).b, world.Mean(0.0f, 0.9f, 1.0f, 1.0f).b);
}

// Each quality level draws with the lit program built for it (its shadow taps, with or without
// a flash): a pillar's shadow darkens the ground where the level has shadows, and a flash by the
// player's feet brightens it at every level.
TEST_F(RenderWindow, EveryLevelShowsTheShadowsAndFlashesItHas) {
  const auto shoot = [&](bool shadows, bool flash) {
    return Shoot(0, 0, [&](engine::Scene& s) {
      const engine::Transform& eye = s.Find("PlayerCamera")->transform();
      const glm::vec3 flat = glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z));
      const glm::vec3 sun = s.FindObjectsOfType<render::Light>().front()->direction();
      // Sunward of the ground before the player, so its shadow falls where the player looks.
      const glm::vec3 at = eye.position() + flat * 8.0f - glm::normalize(glm::vec3(sun.x, 0, sun.z)) * 5.0f;
      render_showcase::Add(s, "Pillar", render::meshes::Box(glm::vec3(3.0f, 10.0f, 3.0f)), nullptr,
                           scenes::GameplayMap::Get().OnGround(at.x, at.z));
      for (render::Light* l : s.FindObjectsOfType<render::Light>()) l->shadows = shadows;
      if (flash) {
        engine::GameObject* light = s.CreateObject("Flash");
        light->transform().SetPosition(eye.position() + flat * 3.0f - glm::vec3(0, 1.0f, 0));
        light->AddComponent<render::PointLight>()->Flash();
      }
    });
  };
  // Pixels of `a` at least a tenth darker than the same pixel of `b`.
  const auto darker = [](const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
      n += (a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2]) * 10 < (b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2]) * 9;
    return n;
  };
  constexpr int kHundredth = kWidth * kHeight / 100;
  for (const int level : {0, 3, 5}) {
    render::Quality::SetLevel(level);
    const Image plain = shoot(false, false), shadowed = shoot(true, false), flashed = shoot(false, true);
    if (render::Quality::current().shadowMapSize > 0)
      EXPECT_GT(darker(shadowed, plain), kHundredth) << "level " << level;
    else
      EXPECT_LT(darker(shadowed, plain), kHundredth / 10) << "level " << level;
    EXPECT_GT(darker(plain, flashed), kHundredth) << "level " << level;
  }
}

// Shadows of what stands still are kept from frame to frame; after a change, a renderer that
// has drawn the scene for a while shows what a new one shows. Only the ground half of the
// picture is compared: the clouds drift with the clock.
TEST_F(RenderWindow, KeptShadowsMatchFreshOnesAfterChanges) {
  engine::Engine::Reset();
  auto& scene = engine::SceneManager::LoadImmediately("Showcase", [](engine::Scene& s) {
    render_showcase::Build(s, 0, 0);
    const engine::Transform& eye = s.Find("PlayerCamera")->transform();
    const glm::vec3 flat = glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z));
    render_showcase::Add(s, "Pillar", render::meshes::Box(glm::vec3(1.0f, 6.0f, 1.0f)), nullptr,
                         eye.position() + flat * 9.0f);
  });
  engine::Engine::RunFrames(10);
  const auto ground = [&](render::Renderer& renderer) {
    const std::vector<std::uint8_t> rgba = renderer.ReadPixels(kWidth, kHeight);
    return std::vector<std::uint8_t>(rgba.begin() + kWidth * kHeight * 4 / 2, rgba.end());
  };
  // Long enough for every prop to count as standing still.
  for (int i = 0; i < 150; ++i) renderer_->Render(scene, nullptr, kWidth, kHeight);
  engine::Transform& pillar = scene.Find("Pillar")->transform();
  engine::Transform& eye = scene.Find("PlayerCamera")->transform();
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"none", [] {}},
      {"a still prop moves",
       [&] {
         pillar.Translate({3, 0, 0}, engine::Space::World);
       }},
      {"a still prop goes", [&] { pillar.gameObject().SetActive(false); }},
      {"the player turns and walks far",
       [&] {
         eye.Rotate({0, 150, 0}, engine::Space::World);
         const glm::vec3 to = eye.position() + eye.forward() * 70.0f;
         eye.SetPosition(scenes::GameplayMap::Get().OnGround(to.x, to.z) + glm::vec3(0, 1.7f, 0));
       }},
  };
  for (const auto& c : cases) {
    c.apply();
    // Twice: a lone camera may reuse the last frame's shadow map.
    for (int i = 0; i < 2; ++i) renderer_->Render(scene, nullptr, kWidth, kHeight);
    const std::vector<std::uint8_t> kept = ground(*renderer_);
    const std::unique_ptr<render::Renderer> fresh = render::Renderer::Create();
    ASSERT_TRUE(fresh);
    fresh->Render(scene, nullptr, kWidth, kHeight);
    const std::vector<std::uint8_t> drawnAfresh = ground(*fresh);
    int differing = 0;
    for (size_t i = 0; i < kept.size(); ++i) differing += std::abs(kept[i] - drawnAfresh[i]) > 2;
    EXPECT_EQ(differing, 0) << c.change;
  }
}

TEST_F(RenderWindow, InterfaceDrawsOnTopWithinItsClip) {
  // A red square at (10,10)-(110,110) clipped to its left half, counted from the top-left.
  render::DrawList2D ui;
  const glm::vec4 red(1, 0, 0, 1);
  ui.vertices = {
      {{10, 10}, {0, 0}, red}, {{110, 10}, {1, 0}, red}, {{110, 110}, {1, 1}, red}, {{10, 110}, {0, 1}, red}};
  ui.indices = {0, 1, 2, 0, 2, 3};
  ui.commands.push_back({nullptr, 0, 6, {10, 10, 50, 100}});
  const Image shot = Shoot(0, 0, {}, &ui);
  const std::uint8_t* inside = shot.At(30, 60);
  const std::uint8_t* clipped = shot.At(90, 60);
  EXPECT_EQ(inside[0], 255);
  EXPECT_EQ(inside[1], 0);
  EXPECT_FALSE(clipped[0] == 255 && clipped[1] == 0) << "outside the clip rectangle";
}

// A texture that marks the rows it changed (the glyph atlas) shows them at the next draw, the
// rows it left as they were, and after a resize all of its new pixels.
TEST_F(RenderWindow, ChangedRowsOfATextureShowAtTheNextDraw) {
  auto texture = std::make_shared<render::Texture>();
  texture->repeat = false;
  texture->mipmaps = false;
  auto paint = [&](int fromRow, int toRow, glm::u8vec4 colour) {
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < texture->width; ++x) {
        std::uint8_t* p = texture->Pixel(x, y);
        p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
      }
  };
  render::DrawList2D ui;
  const glm::vec4 white(1);
  ui.vertices = {{{10, 10}, {0, 0}, white},
                 {{110, 10}, {1, 0}, white},
                 {{110, 110}, {1, 1}, white},
                 {{10, 110}, {0, 1}, white}};
  ui.indices = {0, 1, 2, 0, 2, 3};
  ui.commands.push_back({texture, 0, 6});
  auto colourAt = [&](int y) {
    const Image shot = Shoot(0, 0, {}, &ui);
    const std::uint8_t* p = shot.At(60, y);
    return glm::u8vec3(p[0], p[1], p[2]);
  };
  texture->Resize(4, 4);
  paint(0, 4, {255, 0, 0, 255});
  ++texture->version;
  EXPECT_EQ(colourAt(22), glm::u8vec3(255, 0, 0));
  paint(2, 4, {0, 255, 0, 255});
  texture->MarkRowsChanged(2, 4);
  EXPECT_EQ(colourAt(22), glm::u8vec3(255, 0, 0));  // the top rows as they were
  EXPECT_EQ(colourAt(97), glm::u8vec3(0, 255, 0));  // the changed rows anew
  paint(0, 1, {0, 0, 255, 255});
  texture->MarkRowsChanged(0, 1);
  paint(3, 4, {255, 255, 255, 255});
  texture->MarkRowsChanged(3, 4);  // two changes between draws: both show
  EXPECT_EQ(colourAt(12), glm::u8vec3(0, 0, 255));
  EXPECT_EQ(colourAt(107), glm::u8vec3(255, 255, 255));
  texture->Resize(8, 8);
  paint(0, 8, {0, 0, 255, 255});
  texture->MarkRowsChanged(0, 2);  // marked after a resize: the whole new texture still goes up
  EXPECT_EQ(colourAt(97), glm::u8vec3(0, 0, 255));
}

TEST_F(RenderWindow, FullScreenTogglesAndAbsurdSizesAreRefused) {
  window_->SetFullScreen(true);
  EXPECT_TRUE(window_->fullScreen());
  window_->SetResolution(kWidth, kHeight, false);
  EXPECT_FALSE(window_->fullScreen());
  engine::LogCapture log;
  window_->SetResolution(99999, -1, true);
  EXPECT_TRUE(log.ContainsPrefix("Resolution"));
  EXPECT_FALSE(window_->fullScreen()) << "left as it was";
  EXPECT_GT(window_->currentResolution().width, 0);
}

}  // namespace
