/*
 * Runs the menu slide show, the final cut scene and the victory display in tiny scenes and checks
 * what is visible after set numbers of frames. Each test fills a component's public fields inside
 * the scene builder, before the scene comes to life, then steps time and reads active flags, layer
 * weights or the chosen animation set. The shared fixture puts the time scale back and resets the
 * engine afterwards, which matters because the cut scene is tested with game time frozen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/WeaponInventory.h"
#include "presentation/FinalCutScene.h"
#include "presentation/LiveMenuHandler.h"
#include "presentation/VictoryAnimation.h"
#include "presentation_fixture.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Check points are multiples of this step, such as 39 frames for 1.95 s, and sit a frame to either
// side of a boundary.
constexpr float kFrame = 0.05f;

using presentationtest::Build;
using MenuAnimsFixture = presentationtest::SceneTest;
using LiveMenuHandlerTest = MenuAnimsFixture;
using FinalCutSceneTest = MenuAnimsFixture;
using VictoryAnimationTest = MenuAnimsFixture;

struct SlideShow {
  LiveMenuHandler* show = nullptr;
  std::vector<GameObject*> slides;
  // Returns a snapshot of each slide's own flag in list order, so a whole state can be compared in
  // one expectation.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (GameObject* s : slides) shown.push_back(s->activeSelf());
    return shown;
  }
};

// count and times may differ in length on purpose, which lets a test leave slides without a time.
SlideShow BuildShow(int count, std::vector<float> times) {
  SlideShow out;
  Build([&](engine::Scene& s) {
    GameObject* menu = s.CreateObject("MainPanel");
    for (int i = 0; i < count; ++i) {
      GameObject* slide = s.CreateObject("Slide", &menu->transform());
      // Slides start hidden, so any slide seen active was shown by the component.
      slide->SetActive(false);
      out.slides.push_back(slide);
    }
    out.show = menu->AddComponent<LiveMenuHandler>();
    out.show->animScene = out.slides;
    out.show->scenesTime = std::move(times);
  });
  return out;
}

TEST_F(LiveMenuHandlerTest, ShowsEachSlideForItsTimeAndStartsOver) {
  SlideShow s = BuildShow(3, {0.2f, 0.1f, 0.3f});
  using V = std::vector<bool>;
  // No frame has run yet: the first slide is already up once the scene has loaded.
  EXPECT_EQ(s.Shown(), (V{true, false, false}));
  // The slides end at 0.2, 0.3 and 0.6 s. The samples at 0.25, 0.35 and 0.65 s each fall one frame
  // past a change, so they land inside the second, third and again the first slide.
  Engine::RunFrames(5, kFrame);  // 0.25 s
  EXPECT_EQ(s.Shown(), (V{false, true, false}));
  Engine::RunFrames(2, kFrame);  // 0.35 s
  EXPECT_EQ(s.Shown(), (V{false, false, true}));
  Engine::RunFrames(6, kFrame);  // 0.65 s: past the end, the first again
  EXPECT_EQ(s.Shown(), (V{true, false, false}));

  s.show->StopLevelAnims();
  // Two seconds is more than three full passes of 0.6 s, so a cycle still running would have moved
  // on.
  Engine::RunFrames(40, kFrame);
  EXPECT_EQ(s.Shown(), (V{true, false, false}));  // the slide on show stays

  // Two cycles side by side fold into one at the end of a pass.
  s.show->StartLevelAnims();
  // The second cycle starts 0.1 s after the first, so the two are out of step until they merge;
  // the 3 s that follow hold five passes.
  Engine::RunFrames(2, kFrame);
  s.show->StartLevelAnims();
  Engine::RunFrames(60, kFrame);
  int shown = 0;
  for (bool b : s.Shown()) shown += b;
  EXPECT_EQ(shown, 1);
}

TEST_F(LiveMenuHandlerTest, OneSlideIsHiddenAndShownAgainInTheSameFrame) {
  SlideShow s = BuildShow(1, {0.1f});
  std::vector<bool> perFrame;
  for (int i = 0; i < 10; ++i) {
    // A slide time of 0.1 s is two frames, so the pass restarts several times in these ten frames.
    // Sampling after every frame would catch a slide left hidden for even one.
    Engine::RunFrames(1, kFrame);
    perFrame.push_back(s.slides[0]->activeSelf());
  }
  EXPECT_EQ(perFrame, std::vector<bool>(10, true));
}

TEST_F(LiveMenuHandlerTest, EmptyListsAndMissingTimesNeitherSpinNorCrash) {
  SlideShow none = BuildShow(0, {});
  Engine::RunFrames(5, kFrame);  // nothing to show, and no cycle left behind
  // A cycle that never waits would never give the frame back, so an endless loop on an empty list
  // would hang here.
  none.show->StartLevelAnims();
  Engine::RunFrames(5, kFrame);

  // Fewer times than slides, and a zero: such slides stay one frame.
  SlideShow s = BuildShow(3, {0.0f});
  EXPECT_TRUE(s.slides[0]->activeSelf());
  Engine::RunFrames(1, kFrame);
  EXPECT_FALSE(s.slides[0]->activeSelf());
  EXPECT_TRUE(s.slides[1]->activeSelf());
  Engine::RunFrames(1, kFrame);
  EXPECT_TRUE(s.slides[2]->activeSelf());
  Engine::RunFrames(1, kFrame);
  EXPECT_TRUE(s.slides[0]->activeSelf());
}

TEST_F(FinalCutSceneTest, RaisesTheSecondLayerAtTwoSecondsAndTheVoiceAtThreeWhilePaused) {
  anim::Animator* animator = nullptr;
  audio::AudioSource* voice = nullptr;
  GameObject* shot = nullptr;
  Build([&](engine::Scene& s) {
    shot = s.CreateObject("FinalCutScene");
    animator = shot->AddComponent<anim::Animator>();
    auto controller = std::make_shared<anim::AnimatorController>();
    controller->layers = {anim::Layer{"Base"}, anim::Layer{"Wave"}};
    animator->runtimeAnimatorController = controller;
    voice = s.CreateObject("GoodLuck")->AddComponent<audio::AudioSource>();
    voice->SetEnabled(false);
    shot->AddComponent<FinalCutScene>()->goodluck = voice;
  });
  // With game time frozen, the delays can pass only if they count unscaled time.
  engine::Time::timeScale = 0.0f;  // the last level's won dialog froze the game
  Engine::RunFrames(39, kFrame);   // 1.95 s
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
  Engine::RunFrames(2, kFrame);  // 2.05 s
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_FALSE(voice->enabled());
  Engine::RunFrames(20, kFrame);  // 3.05 s
  EXPECT_TRUE(voice->enabled());

  // Shown again: the sequence runs anew.
  animator->SetLayerWeight(1, 0.0f);
  shot->SetActive(false);
  shot->SetActive(true);
  Engine::RunFrames(41, kFrame);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

struct WeaponCase {
  int weapon;
  const char* set;
};

TEST_F(VictoryAnimationTest, HoldsThePlayersWeaponWithTheMatchingAnimationSet) {
  // The sets differ only in name, which is enough to tell which one the display picked.
  auto named = [](const char* name) {
    auto c = std::make_shared<anim::AnimatorController>();
    c->name = name;
    c->layers = {anim::Layer{"Base"}};
    return c;
  };
  const auto sniper = named("Sniper"), rifle = named("Rifle"), minigun = named("MiniGun");
  // Weapons 8 and 9 take the sniper set and 10 the minigun; the other numbers tried, including 0
  // and 11, take the rifle.
  const WeaponCase cases[] = {{8, "Sniper"}, {9, "Sniper"}, {10, "MiniGun"}, {1, "Rifle"},
                              {7, "Rifle"},  {11, "Rifle"}, {0, "Rifle"}};
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE(c.weapon);
    anim::Animator* animator = nullptr;
    std::vector<GameObject*> models;
    Build([&](engine::Scene& s) {
      s.CreateObject("Player")->AddComponent<kit::WeaponInventory>()->firstWeapon = c.weapon;
      GameObject* robot = s.CreateObject("VictoryRobot");
      animator = robot->AddComponent<anim::Animator>();
      for (int i = 0; i < 11; ++i) models.push_back(s.CreateObject("Weapon", &robot->transform()));
      auto* display = s.CreateObject("Victory")->AddComponent<VictoryAnimation>();
      display->VictoryRobot = robot;
      display->Sniper = sniper;
      display->Rifle = rifle;
      display->MiniGun = minigun;
      // Finds the inventory added above, so the player has to be created before the display is
      // wired.
      display->weapon = s.FindObjectOfType<kit::WeaponInventory>();
      display->Weapons = models;  // no model for weapon 11
    });
    Engine::RunFrames(1, kFrame);
    ASSERT_NE(animator->runtimeAnimatorController, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController->name, c.set);
    // A weapon's number is its index in the model list. The eleven models cover 0 to 10, so weapon
    // 11 leaves them all hidden.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(models[i]->activeSelf(), i == c.weapon) << "model " << i;
  }
}

TEST_F(VictoryAnimationTest, WithoutWeaponsOrRobotItStillStands) {
  // No field is set, so the display meets null references and an empty model list; the test passes
  // if its frames run without a crash.
  Build([](engine::Scene& s) { s.CreateObject("Victory")->AddComponent<VictoryAnimation>(); });
  Engine::RunFrames(2, kFrame);
}

}  // namespace
