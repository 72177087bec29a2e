/*
 * Builds a small level scene with a spaceship intro under one root object, then steps game time by
 * hand and checks when each intro step happens. Build fills an Intro with pointers into the new
 * scene, an IntroSetup sets distances, speeds and texts, and RunUntil turns a condition into the
 * game time at which it came true. The tests compare those times with the expected delays, and
 * count one log line to show that the level data is applied once. Landing, typing, camera arrival,
 * skipping and absent references are each covered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Text.h"
#include "presentation/CameraAnim.h"
#include "presentation/SpaceShipController.h"
#include "presentation_fixture.h"

using engine::Engine;
using engine::GameObject;

namespace {

// At 0.04 s a character, this step puts four frames between characters, so a test can see each one
// appear.
constexpr float kFrame = 0.01f;
constexpr const char* kLevelDataApplied = "Weapon selected weapon";  // logged once per SetLevelData

// A gameplay scene cut down to what the intro touches: the level controller with its controls,
// fire buttons and overlay, and the intro under its root.
struct Intro {
  // All pointers here refer to objects owned by the scene that Build loaded; after a second Build,
  // use the newer Intro.
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  GameObject* root = nullptr;
  SpaceShipController* ship = nullptr;
  CameraAnim* camera = nullptr;
  anim::Animator* shipAnim = nullptr;
  ui::Button* fireButton = nullptr;
  ui::OnScreenButton* fireTrigger = nullptr;
  GameObject *controls = nullptr, *smoke = nullptr, *decals = nullptr, *robot = nullptr, *cam1 = nullptr,
             *cam2 = nullptr, *panel = nullptr, *shot = nullptr, *landing = nullptr, *camPoint = nullptr;
  ui::Text *text1 = nullptr, *text2 = nullptr, *text3 = nullptr;
  audio::AudioSource* introAudio = nullptr;
};

struct IntroSetup {
  // The landing point is the origin and the ship starts straight above it, so this is also its
  // starting distance from the goal.
  float shipDistance = 20.0f;
  float shipSpeed = 1.0f;
  float cameraDistance = 10.0f;
  float cameraSpeed = 2.0f;
  std::string help1 = "ABCDE", help2 = "FGH", help3 = "IJ";
  // Runs last in the scene builder, so it can override any wired reference, including setting one
  // to null.
  std::function<void(Intro&)> adjust;  // before the scene comes to life
};

class IntroTest : public presentationtest::SceneOnDataTest {
 protected:
  // The builder lambda runs inside LoadImmediately, so `in` is filled when that call returns, but
  // no frame has run yet. Tests can therefore still look at or change the state before the first
  // frame.
  Intro Build(const IntroSetup& setup) {
    Intro in;
    engine::SceneManager::LoadImmediately("GamePlay", [&](engine::Scene& s) {
      in.gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
      in.ui = s.CreateObject("UIManager")->AddComponent<UIManager>();
      in.gm->UIControls = in.ui;
      in.controls = s.CreateObject("ActionControls");
      in.ui->Controls = {in.controls};
      in.fireButton = in.controls->AddComponent<ui::Button>();
      in.gm->FireButton = in.controls;
      GameObject* left = s.CreateObject("FireButton1", &in.controls->transform());
      // The trigger sits on a child of the controls, and the tests read its own raycastTarget
      // flag, which is separate from whether the controls are shown.
      in.fireTrigger = left->AddComponent<ui::OnScreenButton>();
      in.gm->FireButton1 = left;
      in.gm->blackOut = s.CreateObject("BlackOut");
      // Starts hidden and lies outside the intro root, so seeing it active later proves that a
      // step or a skip switched it on, and hiding the root does not affect it.
      in.gm->blackOut->SetActive(false);

      in.root = s.CreateObject("StartingAnimation");
      in.gm->StartingAnimation = in.root;
      // Everything made here hangs under the root, so hiding the root ends the whole intro at
      // once. Each child keeps its own activeSelf flag, which is what the tests read.
      auto child = [&](const char* name, bool shown) {
        GameObject* o = s.CreateObject(name, &in.root->transform());
        o->SetActive(shown);
        return o;
      };
      in.landing = child("LandingPoint", true);
      in.landing->transform().SetPosition({0, 0, 0});
      in.smoke = child("Smoke", false);
      in.decals = child("Decals", false);
      in.robot = child("Robot", false);
      in.cam1 = child("Cam1", true);
      in.cam2 = child("Cam2", false);
      in.camPoint = child("CamPoint", true);
      in.camPoint->transform().SetPosition({100, 0, 0});
      // The camera goal is at x = 100, so the default distance of 10 puts the camera at x = 110,
      // exactly 10 units away.
      in.cam2->transform().SetPosition({100 + setup.cameraDistance, 0, 0});
      in.shot = child("PlayerRobotCutScene", false);
      in.panel = child("StartingHelpText", false);
      auto text = [&](const char* name) {
        GameObject* o = s.CreateObject(name, &in.panel->transform());
        auto* click = o->AddComponent<audio::AudioSource>();
        click->clip = audio::Clips::Get("typing_click");
        // With playOnAwake off, a playing click can only come from the typing itself.
        click->playOnAwake = false;
        return o->AddComponent<ui::Text>();
      };
      in.text1 = text("MissionText");
      in.text2 = text("MissionText2");
      in.text3 = text("MissionText3");
      // The second and third texts start hidden, so the frame in which each becomes active marks
      // the start of its step.
      in.text2->gameObject().SetActive(false);
      in.text3->gameObject().SetActive(false);
      GameObject* sound = child("IntroAudio", true);
      in.introAudio = sound->AddComponent<audio::AudioSource>();
      // Disabled here so that enabled() later shows that the robots step switched the sound on.
      in.introAudio->SetEnabled(false);

      GameObject* shipObject = child("SpaceShip", true);
      shipObject->transform().SetPosition({0, setup.shipDistance, 0});
      in.shipAnim = shipObject->AddComponent<anim::Animator>();
      auto controller = std::make_shared<anim::AnimatorController>();
      // The single transition from Glide to Land waits for this trigger, so the Land state proves
      // that the ship fired it on landing.
      controller->parameters = {{"flag", anim::ParameterType::Trigger}};
      controller->layers = {
          anim::Layer{"Base", 1.0f, false, "Glide", {{"Glide"}, {"Land"}}, {{"Glide", "Land", {{"flag"}}}}}};
      in.shipAnim->runtimeAnimatorController = controller;
      in.ship = shipObject->AddComponent<SpaceShipController>();
      in.ship->helpText = setup.help1;
      in.ship->helpText2 = setup.help2;
      in.ship->helpText3 = setup.help3;
      in.ship->shipAnim = in.shipAnim;
      in.ship->trans1 = &in.landing->transform();
      in.ship->speed = setup.shipSpeed;
      in.ship->robots = {in.robot};
      in.ship->smoke = in.smoke;
      in.ship->decals = in.decals;
      in.ship->gManager = in.gm;
      in.ship->cam1 = in.cam1;
      in.ship->cam2 = in.cam2;
      in.ship->StartingHelpText = in.panel;
      in.ship->missionText = in.text1;
      in.ship->missionText2 = in.text2;
      in.ship->missiontext3 = in.text3;
      in.ship->audio = in.introAudio;

      in.camera = in.cam2->AddComponent<CameraAnim>();
      in.camera->spaceShip = in.ship;
      in.camera->trans1 = &in.camPoint->transform();
      in.camera->speed = setup.cameraSpeed;
      in.camera->PlayerRobotCutScene = in.shot;
      if (setup.adjust) setup.adjust(in);
    });
    return in;
  }

  // Runs frames until `done` holds; the game time then, or -1 after `limit` seconds.
  static double RunUntil(const std::function<bool()>& done, double limit = 60.0) {
    // The limit counts on the same game clock, so a test that freezes that clock should run a
    // fixed number of frames instead.
    const double end = engine::Time::time() + limit;
    while (!done()) {
      if (engine::Time::time() > end) return -1.0;
      Engine::RunFrames(1, kFrame);
    }
    return engine::Time::time();
  }

  // GoogleTest makes a new fixture object for each test, so counts start afresh per test but add
  // up over several Build calls within one.
  engine::LogCapture log_;
};

// Each delay is measured from the step before it as observed, not from the start of the scene, so
// frame rounding does not pile up along the timeline.
TEST_F(IntroTest, RunsItsTimelineAndHandsOverToTheLevel) {
  IntroSetup setup;
  setup.cameraDistance = 20.0f;
  setup.cameraSpeed = 0.5f;  // arrives after the texts are done
  Intro in = Build(setup);
  Engine::RunFrames(1, kFrame);
  // Intro start: controls hidden, fire buttons off, the first text typing.
  EXPECT_FALSE(in.controls->activeSelf());
  EXPECT_FALSE(in.fireButton->interactable());
  EXPECT_FALSE(in.fireTrigger->raycastTarget);
  EXPECT_TRUE(in.panel->activeSelf());
  ASSERT_EQ(log_.Count(kLevelDataApplied), 1);  // applied at the level's start

  const double landed = RunUntil([&] { return in.ship->flag; });
  ASSERT_GT(landed, 0.0);
  EXPECT_LT(glm::distance(in.ship->transform().position(), glm::vec3(0)), 1.0f);
  EXPECT_TRUE(in.decals->activeSelf());
  EXPECT_EQ(in.shipAnim->currentStateName(), "Land");

  const double smoke = RunUntil([&] { return in.smoke->activeSelf(); });
  // A delay ends on the first frame at or after its due time, so it can be up to one frame late;
  // the extra half frame absorbs floating-point rounding.
  EXPECT_NEAR(smoke - landed, 2.5, 1.5 * kFrame);
  const double robots = RunUntil([&] { return in.robot->activeSelf(); });
  EXPECT_NEAR(robots - landed, 5.0, 2.5 * kFrame);  // two chained delays, each up to a frame late
  // No frame runs between finding the robot active and these checks, so the black-out, camera
  // switch, sound and text change must all have happened by that same frame.
  EXPECT_TRUE(in.gm->blackOut->activeSelf());
  EXPECT_FALSE(in.cam1->activeSelf());
  EXPECT_TRUE(in.cam2->activeSelf());
  EXPECT_TRUE(in.introAudio->enabled());
  EXPECT_FALSE(in.text1->gameObject().activeSelf());
  EXPECT_TRUE(in.text2->gameObject().activeSelf());

  // Second text: 0.04 s per character plus one; the third 2 s later; the panel 2 s after that.
  const double typed2 = RunUntil([&] { return in.text2->text() == "FGH"; });
  EXPECT_NEAR(typed2 - robots, 0.04 * 3, 1.5 * kFrame);
  const double third = RunUntil([&] { return in.text3->gameObject().activeSelf(); });
  // "FGH" has three characters, so typing takes 4 * 0.04 = 0.16 s and the third text is due 2.16 s
  // after the robots.
  EXPECT_NEAR(third - robots, 0.04 * 4 + 2.0, 1.5 * kFrame);
  EXPECT_FALSE(in.text2->gameObject().activeSelf());

  const double panelGone = RunUntil([&] { return !in.panel->activeSelf(); });
  // "IJ" gives 3 * 0.04 = 0.12 s of typing, so the panel goes 2.12 s after the third text appears.
  EXPECT_NEAR(panelGone - third, 0.04 * 3 + 2.0, 1.5 * kFrame);
  EXPECT_EQ(in.text3->text(), "IJ");

  // The camera glides from the robots step on, shows the shot on arrival and starts the level 4 s on.
  ASSERT_FALSE(in.camera->IsAnimationComplete);
  // This is the true arrival time only because the flag was still false just before; otherwise
  // RunUntil would return at once and the 4 s check below would measure from the wrong moment.
  const double arrived = RunUntil([&] { return in.camera->IsAnimationComplete; });
  EXPECT_LE(glm::distance(in.cam2->transform().position(), in.camPoint->transform().position()), 1.0f);
  EXPECT_TRUE(in.shot->activeSelf());

  const double handedOver = RunUntil([&] { return !in.root->activeSelf(); });
  EXPECT_NEAR(handedOver - arrived, 4.0, 1.5 * kFrame);
  EXPECT_EQ(log_.Count(kLevelDataApplied), 1);  // the hand-over does not apply it again
  EXPECT_TRUE(in.controls->activeSelf());
  EXPECT_TRUE(in.fireButton->interactable());
  EXPECT_TRUE(in.fireTrigger->raycastTarget);
  // The panel's own flag is read, so it must have been switched off itself, not merely hidden
  // along with the root.
  EXPECT_FALSE(in.panel->activeSelf());
}

TEST_F(IntroTest, MissionTextsTypeAtFortyMillisecondsPerCharacterAfterWhatTheyShow) {
  IntroSetup setup;
  setup.help1 = "消灭机器人";  // five characters, each a whole glyph
  // Text already in the label must stay as a prefix, with the typed characters added after it.
  setup.adjust = [](Intro& in) { in.text1->SetText("任务: "); };
  Intro in = Build(setup);
  const double start = engine::Time::time();
  EXPECT_EQ(in.text1->text(), "任务: ");  // nothing before the opening beat
  // The first character is due at 0.04 s and the second at 0.08 s, so exactly one shows now. It
  // takes three bytes in UTF-8, so typing byte by byte would fail here.
  Engine::RunFrames(5, kFrame);           // 0.05 s
  EXPECT_EQ(in.text1->text(), "任务: 消");
  EXPECT_TRUE(in.text1->GetComponent<audio::AudioSource>()->isPlaying());
  const double typed = RunUntil([&] { return in.text1->text() == "任务: 消灭机器人"; });
  EXPECT_NEAR(typed - start, 0.04 * 5, 1.5 * kFrame);

  // Frozen game time holds the typing and the glide.
  Intro paused = Build({});
  // Set before the first frame, so the 50 frames add no game time at all. TearDown restores the
  // scale, even if an expectation fails.
  engine::Time::timeScale = 0.0f;
  const glm::vec3 before = paused.ship->transform().position();
  Engine::RunFrames(50, kFrame);
  EXPECT_EQ(paused.text1->text(), "");
  EXPECT_EQ(paused.ship->transform().position(), before);
}

TEST_F(IntroTest, EmptySecondTextGoesStraightToTheThirdTwoSecondsOn) {
  IntroSetup setup;
  setup.shipDistance = 0.5f;  // lands on the first frame
  setup.help2 = "";
  Intro in = Build(setup);
  Engine::RunFrames(1, kFrame);
  EXPECT_TRUE(in.ship->flag);
  const double robots = RunUntil([&] { return in.robot->activeSelf(); });
  const double third = RunUntil([&] { return in.text3->gameObject().activeSelf(); });
  // No characters plus one gives 0.04 s of typing, then the usual 2 s, so 2.04 s in all.
  EXPECT_NEAR(third - robots, 0.04 + 2.0, 1.5 * kFrame);
  EXPECT_EQ(in.text2->text(), "");
}

struct BoundaryCase {
  const char* name;
  float shipDistance, shipSpeed;
  bool landsOnFirstFrame, decalsShown;
};

TEST_F(IntroTest, LandingIsStrictlyUnderOneUnitAndDecalsShowOnlyBetweenOneAndFive) {
  // At speed 0 the ship stays at the exact distance under test. In the last case speed times frame
  // time is 1000 * 0.01 = 10, so one frame closes the gap; both 5 before the move and 0 after it
  // lie outside the decal range.
  const BoundaryCase cases[] = {
      {"exactly one unit, still", 1.0f, 0.0f, false, false},
      {"just inside, lands at once", 0.99f, 0.0f, true, false},
      {"between one and five", 3.0f, 0.0f, false, true},
      {"jumps from five to the point", 5.0f, 1000.0f, true, false},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    IntroSetup setup;
    setup.shipDistance = c.shipDistance;
    setup.shipSpeed = c.shipSpeed;
    Intro in = Build(setup);
    Engine::RunFrames(1, kFrame);
    EXPECT_EQ(in.ship->flag, c.landsOnFirstFrame);
    EXPECT_EQ(in.decals->activeSelf(), c.decalsShown);
  }
}

TEST_F(IntroTest, GlidingCameraArrivesAtExactlyOneUnitAndNeedsATargetAndAShip) {
  IntroSetup atOne;
  // Speed 0 holds the camera at exactly one unit, which counts as arrived here, while the same
  // distance does not count as landed for the ship.
  atOne.cameraDistance = 1.0f;
  atOne.cameraSpeed = 0.0f;
  // The intro normally turns this camera on at the robots step; switching it on in the builder
  // lets CameraAnim run from the first frame.
  atOne.adjust = [](Intro& in) { in.cam2->SetActive(true); };
  Intro in = Build(atOne);
  Engine::RunFrames(1, kFrame);
  EXPECT_TRUE(in.camera->IsAnimationComplete);
  EXPECT_TRUE(in.shot->activeSelf());

  IntroSetup noTarget = atOne;
  // Assigning a new adjust drops the copied one, so the camera has to be switched on again here.
  noTarget.adjust = [](Intro& in) {
    in.cam2->SetActive(true);
    in.camera->trans1 = nullptr;
  };
  in = Build(noTarget);
  const glm::vec3 before = in.cam2->transform().position();
  // Six seconds is longer than the 4 s between arrival and hand-over, so a wrongly counted arrival
  // would have hidden the root by now.
  Engine::RunFrames(600, kFrame);
  EXPECT_EQ(in.cam2->transform().position(), before);
  EXPECT_FALSE(in.camera->IsAnimationComplete);
  EXPECT_TRUE(in.root->activeSelf());

  IntroSetup noShip = atOne;
  noShip.shipSpeed = 0.0f;  // the ship never lands either, so nothing else ends the intro
  noShip.adjust = [](Intro& in) {
    in.cam2->SetActive(true);
    in.camera->spaceShip = nullptr;
  };
  in = Build(noShip);
  // The camera stands where the first case arrived at once, so the null ship is what stops the
  // arrival.
  Engine::RunFrames(600, kFrame);
  EXPECT_FALSE(in.camera->IsAnimationComplete);
  EXPECT_FALSE(in.shot->activeSelf());
  EXPECT_TRUE(in.root->activeSelf());
}

TEST_F(IntroTest, SkipBeforeLandingStartsTheLevelOnceAndTheIntroStaysOver) {
  Intro in = Build({});
  Engine::RunFrames(10, kFrame);
  ASSERT_FALSE(in.ship->flag);
  ASSERT_EQ(log_.Count(kLevelDataApplied), 1);
  // The checks that follow run without a frame in between, so the skip must finish its work within
  // this call.
  in.ship->SkipButtonPressed();
  EXPECT_EQ(log_.Count(kLevelDataApplied), 1);
  EXPECT_TRUE(in.controls->activeSelf());
  EXPECT_TRUE(in.fireButton->interactable());
  EXPECT_TRUE(in.fireTrigger->raycastTarget);
  EXPECT_FALSE(in.panel->activeSelf());
  EXPECT_FALSE(in.root->activeSelf());
  EXPECT_TRUE(in.gm->blackOut->activeSelf());

  // A second press, or a hand-over still pending, does not start the level again.
  in.ship->SkipButtonPressed();
  in.camera->Hide();
  // This is 15 s of game time, longer than any single delay measured in the timeline test, so a
  // step left running would show up as a second start.
  Engine::RunFrames(1500, kFrame);
  EXPECT_EQ(log_.Count(kLevelDataApplied), 1);
  EXPECT_FALSE(in.root->activeSelf());
}

}  // namespace
