// The presentation pieces as the scene builders add them.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fx/Fragment.h"
#include "platform/fx/MeshExploder.h"
#include "platform/fx/Minimap.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/Prefabs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "presentation/FinalCutScene.h"
#include "presentation/LiveMenuHandler.h"
#include "presentation/SpaceShipController.h"
#include "presentation_fixture.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/FinalCutScene.h"
#include "scenes/Intro.h"
#include "scenes/PresentationGameplay.h"
#include "scenes/PresentationMenu.h"

using engine::Engine;
using engine::GameObject;

namespace {

class PresentationScenesTest : public presentationtest::SceneOnDataTest {
 protected:
  // Writes a saved record with the given highest level. The level is set after loading, so that
  // loading cannot overwrite it, and must be saved before the scene is built, because the intro
  // decides from the record.
  static void SaveHighestLevel(int level) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    SaveData::Instance->Level = level;
    SaveLoad::SaveProgress();
  }
};

TEST_F(PresentationScenesTest, IntroOpensTheLevelOnlyWhileTheHighestLevelIsOne) {
  for (int highest : {1, 2, 37}) {
    SCOPED_TRACE(highest);
    SaveHighestLevel(highest);
    GameObject* root = nullptr;
    GameManager* gm = nullptr;
    engine::SceneManager::LoadImmediately("GamePlay", [&](engine::Scene& s) {
      gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      root = scenes::BuildIntro(s, {gm});
    });
    // The intro is built and linked to the level controller for every level; only its active flag
    // depends on the record.
    EXPECT_EQ(gm->StartingAnimation, root);
    EXPECT_EQ(root->activeSelf(), highest == 1);
    // Passing true includes inactive objects, which is needed for levels 2 and 37, where the root
    // is switched off.
    EXPECT_NE(root->GetComponentInChildren<SpaceShipController>(true), nullptr);
    Engine::RunFrames(3);
  }
}

TEST_F(PresentationScenesTest, DyingRobotBurstsIntoFragmentsWithItsMarkerHiddenAndNoWreckShowing) {
  // A fixed seed makes the random parts of the break-up the same on every run.
  engine::Random::InitState(3);
  engine::Scene& scene = engine::SceneManager::LoadImmediately(
      "GamePlay", [](engine::Scene& s) { scenes::AddMeshExploder(s, {}); });
  GameObject* robot =
      scene.Instantiate(scenes::WithBreakUp(kit::RobotPrefab(kit::RobotKind::Trooper())), {0, 0, 5});
  // Relies on the marker being on the robot's first child; the assertion below stops the test
  // before a null marker is used.
  auto* marker = robot->transform().GetChild(0)->gameObject().GetComponent<fx::MinimapMarker>();
  ASSERT_NE(marker, nullptr);
  robot->GetComponent<kit::Enemy>()->ApplyDamage({1000.0f, true});
  // Checked before any frame runs, so the marker must disappear within the damage call itself,
  // while the fragments are given two frames to appear.
  EXPECT_TRUE(marker->hidden());
  Engine::RunFrames(2);
  const auto fragments = scene.FindObjectsOfType<fx::Fragment>();
  // One robot died, so the total must equal the exploder's setting for a single object; a second
  // burst would double it.
  EXPECT_EQ(static_cast<int>(fragments.size()), fx::MeshExploder::Find(scene)->fragmentsPerObject);
  for (const fx::Fragment* f : fragments) EXPECT_NE(f->GetComponent<render::MeshRenderer>(), nullptr);
  // What the kit hands to its falling wreck is hidden: only the fragments are seen.
  for (GameObject* o : scene.objects())
    if (o->name().find("Wreck") != std::string::npos) {
      for (engine::Transform* part : o->transform().children()) EXPECT_FALSE(part->gameObject().activeSelf());
    }
}

TEST_F(PresentationScenesTest, FinalCutSceneWaitsHiddenAndMenuSlidesRunWithTheirPanel) {
  GameObject* finale = nullptr;
  LiveMenuHandler* show = nullptr;
  engine::SceneManager::LoadImmediately("MainMenu", [&](engine::Scene& s) {
    finale = scenes::BuildFinalCutScene(s, nullptr, nullptr);
    GameObject* panel = s.CreateObject("MainPanel");
    show = scenes::AddMenuSlideShow(s, *panel);
  });
  EXPECT_FALSE(finale->activeSelf());
  // Stops the test if the list has another size, because the checks below index into it.
  ASSERT_EQ(show->animScene.size(), 3u);
  EXPECT_TRUE(show->animScene[0]->activeSelf());
  // Going from the first slide to the second by 4 s also proves that the slide show runs without
  // being started by hand.
  Engine::RunFrames(200, 0.02f);  // 4 s
  EXPECT_TRUE(show->animScene[1]->activeSelf());

  finale->SetActive(true);
  // Looked up after the shot is switched on, since this call does not ask for inactive objects.
  auto* animator = finale->GetComponentInChildren<anim::Animator>();
  // The second layer rises 2 s after the shot appears, so 2.2 s leaves ten frames to spare.
  Engine::RunFrames(110, 0.02f);  // 2.2 s
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

}  // namespace
