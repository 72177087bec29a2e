// The intro, a robot breaking apart, the victory display and the final cut scene, drawn in a real
// (hidden) window as PNGs in $STEELFIELD_SCREENSHOT_DIR (default: the temp directory). Skipped
// without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "offscreen_window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fx/Fragment.h"
#include "platform/kit/Enemy.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "presentation/CameraAnim.h"
#include "presentation/SpaceShipController.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlay.h"
#include "scenes/GameplayMap.h"
#include "scenes/Intro.h"
#include "scenes/PresentationGameplay.h"
#include "storage_fixture.h"

namespace {

// The canvas layout, the drawn frame and the PNG all use this one size, so that they agree.
constexpr int kWidth = 1280, kHeight = 720;

// One window and renderer serve the whole suite, while each test gets its own data directory,
// preferences and engine state.
class PresentationScreenshots : public TempDataDirTest {
 protected:
  static void SetUpTestSuite() { testwindow::Open(window_, renderer_); }
  static void TearDownTestSuite() { testwindow::Close(window_, renderer_); }
  void SetUp() override {
    // The skip leaves SetUp here, before the temp directory is set up. GoogleTest still calls
    // TearDown afterwards, which is why that checks the renderer too.
    if (!renderer_) GTEST_SKIP() << "no display for a window";
    TempDataDirTest::SetUp();
    storage::PlayerPrefs::Open(dir_);
    ui::Canvas::SetScreenSize(kWidth, kHeight);
    engine::Engine::Reset();
    // A fixed seed keeps random placement and effects the same from run to run, so pictures can be
    // compared.
    engine::Random::InitState(11);
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    engine::Engine::Reset();
    if (renderer_) TempDataDirTest::TearDown();
  }

  // Draws the scene with its interface; true when the picture is not one flat colour.
  bool Shoot(engine::Scene& scene, const std::string& name) {
    const std::vector<std::uint8_t> rgba = testwindow::DrawFrame(*renderer_, scene, kWidth, kHeight);
    EXPECT_TRUE(render::WritePng(testwindow::ScreenshotPath(name), kWidth, kHeight, rgba));
    // Compares the red, green and blue of every 97th pixel with the first one and ignores alpha.
    // The step is a multiple of 4 bytes, so i always lands on a red byte: 4, 392, 780 and so on.
    // As 97 shares no factor with the width of 1280, the samples drift across the columns instead
    // of reading the same few.
    for (size_t i = 4; i < rgba.size(); i += 4 * 97)
      if (rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2]) return true;
    return false;
  }

  static window::Window* window_;
  static render::Renderer* renderer_;
};

window::Window* PresentationScreenshots::window_ = nullptr;
// Stays null when no window could be opened, which is the sign SetUp and TearDown go by.
render::Renderer* PresentationScreenshots::renderer_ = nullptr;

TEST_F(PresentationScreenshots, IntroGlidesLandsShowsTheRobotsAndTypesTheMission) {
  SpaceShipController* ship = nullptr;
  engine::Scene& scene = engine::SceneManager::LoadImmediately("GamePlay", [&](engine::Scene& s) {
    scenes::BuildGamePlay(s);
    GameManager* gm = s.FindObjectOfType<GameManager>(true);
    // The intro is added on top of the complete gameplay scene. The search includes inactive
    // objects, so the ship is found even if the intro is off, and the assertion below can then
    // report it.
    ship = scenes::BuildIntro(s, {gm})->GetComponentInChildren<SpaceShipController>(true);
  });
  ASSERT_TRUE(ship->gameObject().activeInHierarchy());  // a new player: the intro is on
  engine::Engine::RunFrames(2);
  if (GameManager::instance) GameManager::instance->DeactivateMissionDialog();  // the briefing closed

  engine::Engine::RunFrames(
      75);  // past the briefing's black-out: the ship on its way in, the first text typing
  EXPECT_TRUE(Shoot(scene, "intro_1_ship_gliding.png"));
  EXPECT_FALSE(ship->missionText->text().empty());
  while (!ship->flag && engine::Time::time() < 30.0) engine::Engine::RunFrames(1);
  EXPECT_TRUE(Shoot(scene, "intro_2_landed.png"));
  // Counts the 5 s from landing to the robots at 60 frames a second, plus 20 frames for the second
  // text to begin: 320 in all.
  engine::Engine::RunFrames(60 * 5 + 20);  // the robots step, the second camera, the second text
  EXPECT_TRUE(Shoot(scene, "intro_3_robots_and_mission_text.png"));
  EXPECT_TRUE(ship->cam2->activeSelf());
  auto* glide = ship->cam2->GetComponent<CameraAnim>();
  while (!glide->IsAnimationComplete && engine::Time::time() < 60.0) engine::Engine::RunFrames(1);
  engine::Engine::RunFrames(60);  // the player's robot in the shot
  EXPECT_TRUE(Shoot(scene, "intro_4_player_robot.png"));
}

TEST_F(PresentationScreenshots, RobotBreaksApart) {
  engine::Scene& scene = engine::SceneManager::LoadImmediately("Breakup", [](engine::Scene& s) {
    scenes::BuildGamePlay(s);  // the map, its sky and light
  });
  engine::Engine::RunFrames(2);
  if (GameManager::instance) GameManager::instance->DeactivateMissionDialog();
  engine::Engine::RunFrames(75);  // past the briefing's black-out
  engine::GameObject* player = scene.Find("Player");
  ASSERT_NE(player, nullptr);
  engine::Transform& eye = *player->transform().Find("MainCamera");
  // Drops the vertical part of the view direction and normalises again, so the robot stands 7
  // units away along the ground however the camera is tilted. A forward of (0, -0.6, 0.8) becomes
  // (0, 0, 1), which gives an offset of (0, 0, 7).
  const glm::vec3 at = eye.position() + glm::normalize(glm::vec3(eye.forward().x, 0, eye.forward().z)) * 7.0f;
  const glm::vec3 ground = scenes::GameplayMap::Get().OnGround(at.x, at.z);
  // The exploder gets its ground heights from the same map that placed the robot.
  scenes::AddMeshExploder(scene, [](float x, float z) { return scenes::GameplayMap::Get().HeightAt(x, z); });
  GameManager* gm = GameManager::instance;
  engine::GameObject* robot = scene.Instantiate(scenes::WithBreakUp(gm->enemyPrefabs.front()), ground);
  // The target uses the robot's own ground height, so it turns to face the camera without leaning
  // up or down.
  robot->transform().LookAt({eye.position().x, ground.y, eye.position().z});
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(Shoot(scene, "breakup_1_standing.png"));
  robot->GetComponent<kit::Enemy>()->ApplyDamage({10000.0f, true});
  // Six frames catch the burst just after it starts; the 40 further on show the pieces later in
  // their fall.
  engine::Engine::RunFrames(6);
  EXPECT_TRUE(Shoot(scene, "breakup_2_bursting.png"));
  EXPECT_GT(scene.FindObjectsOfType<fx::Fragment>().size(), 0u);
  engine::Engine::RunFrames(40);
  EXPECT_TRUE(Shoot(scene, "breakup_3_falling.png"));
}

}  // namespace

namespace {

TEST_F(PresentationScreenshots, VictoryDisplayAndTheFinalCutScene) {
  // Level 10 ends with the victory display and level 500 with the final cut scene, so one loop
  // covers both endings with a fresh scene each.
  for (const int level : {10, 500}) {
    MyGameManager::Instance().CurrentLevel = level;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Level = level;  // no newcomer's intro
    // The level, the record and the weapon are all stored before the scene loads, so that the
    // scene is built from them.
    SaveLoad::SaveProgress();
    storage::PlayerPrefs::SetInt("SelectedWeapon", 6);
    engine::Scene& scene = engine::SceneManager::LoadImmediately("GamePlay", scenes::BuildGamePlay);
    engine::Engine::RunFrames(2);
    GameManager::instance->DeactivateMissionDialog();
    engine::Engine::RunFrames(75);
    // The ending runs as a coroutine on the UI manager, so it needs the frames below to get
    // anywhere.
    UIManager::instance->StartCoroutine(UIManager::instance->GameOverUI(true, 0.0f));
    engine::Engine::RunFrames(90);
    if (level == 10) {
      EXPECT_TRUE(Shoot(scene, "victory_display.png"));
    } else {
      EXPECT_TRUE(Shoot(scene, "final_cut_scene.png"));
      // Another 360 frames let the cut scene play out before the second picture, which shows what
      // follows it.
      engine::Engine::RunFrames(60 * 6);
      EXPECT_TRUE(Shoot(scene, "final_cut_scene_then_won.png"));
    }
  }
}

}  // namespace
