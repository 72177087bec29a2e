// Levels played end to end through a player's devices: SDL events from a mouse, a keyboard or a
// touch screen, on a fresh install, from the first launch to the won dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "level/GameManager.h"
#include "level/Timer.h"
#include "level_ui/UIManager.h"
#include "loopback_ears.h"
#include "platform/ads/AdService.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/SoundAt.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Pickup.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Text.h"
#include "player_devices.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "scenes/SceneList.h"
#include "whole_game_fixture.h"

namespace {

namespace driver = front_end::driver;

class DevicePlay : public WholeGameTest {
 protected:
  static bool InLevel() { return Active() && Active()->name() == "GamePlay" && GameManager::instance; }
  static UIManager& ui() { return *UIManager::instance; }
  static kit::Weapon& InHand() { return gm().weapon->current(); }
  static std::vector<kit::Enemy*> LiveRobots() {
    std::vector<kit::Enemy*> live;
    for (kit::Enemy* robot : Active()->FindObjectsOfType<kit::Enemy>())
      if (!robot->dead()) live.push_back(robot);
    return live;
  }
  static bool IntroOn() { return Shown(gm().StartingAnimation); }
  using WholeGameTest::Shown;
  static bool Shown(const ui::Text* t) { return t && t->gameObject().activeInHierarchy(); }

  /// Launch to the first frame of level 1, with mouse clicks only: consent, main menu, level grid.
  void LaunchToLevelOne() {
    engine::SceneManager::LoadScene(0);
    const bool reached = FramesUntil(
        [&] {
          if (InLevel()) return true;
          if (driver::CloseInterstitial()) return false;
          devices.ClickOn("Consent/Dialog/Card/Body/YesButton") ||
              devices.ClickOn("LevelSelection/Levels/Level1") || devices.ClickOn("MainMenu/PlayButton");
          return false;
        },
        3000);
    ASSERT_TRUE(reached) << (Active() ? Active()->name() : "no scene");
    devices.Frames(1);
  }

  /// Lets the briefing type out and closes it as the player does.
  void CloseBriefing(bool touch) {
    ASSERT_TRUE(FramesUntil([&] { return Shown(gm().missionInstructionBox); }, 120));
    devices.Frames(600);
    engine::Transform* close = gm().missionInstructionBox->transform().Find("CloseButton");
    ASSERT_NE(close, nullptr);
    if (touch)
      devices.TouchOn(close->gameObject());
    else
      devices.Click(PlayerDevices::CentreOf(close->gameObject()));
    ASSERT_FALSE(Shown(gm().missionInstructionBox));
  }

  /// A click into the world, clear of the on-screen controls, takes the mouse for looking.
  void CaptureMouse() {
    if (!devices.mouseCaptured()) devices.Click(kOpenSky);
    ASSERT_TRUE(devices.mouseCaptured());
  }
  static constexpr SDL_Point kOpenSky{640, 170};

  static engine::Transform& Eye() {
    engine::Transform* eye = gm().player->transform().Find("MainCamera");
    return eye ? *eye : gm().player->transform();
  }
  static glm::vec3 ChestOf(kit::Enemy& robot) {
    if (engine::Transform* body = robot.transform().Find("Body")) return body->position();
    return robot.transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
  }

  /// How far the view is off `point`: degrees to turn right (x) and up (y).
  static glm::vec2 AimError(const glm::vec3& point) {
    const engine::Transform& eye = Eye();
    const glm::vec3 to = glm::normalize(point - eye.position());
    const glm::vec3 forward = eye.forward();
    const glm::vec2 f = glm::normalize(glm::vec2(forward.x, forward.z));
    const glm::vec2 t = glm::normalize(glm::vec2(to.x, to.z));
    const float side = glm::dot(to, eye.right()) >= 0.0f ? 1.0f : -1.0f;
    return {side * glm::degrees(std::acos(std::clamp(glm::dot(f, t), -1.0f, 1.0f))),
            glm::degrees(std::asin(to.y) - std::asin(std::clamp(forward.y, -1.0f, 1.0f)))};
  }
  static float Off(glm::vec2 error) { return std::max(std::abs(error.x), std::abs(error.y)); }

  /// Turns the view toward `point` with captured-mouse motion, one frame's worth; the error left,
  /// in degrees.
  float AimMouseAt(const glm::vec3& point) {
    const kit::FpsLook* look = gm().player->GetComponent<kit::FpsLook>();
    const float degreesPerPixel =
        input::kMouseLookPerPixel * (look ? look->sensitivity * look->degreesPerUnit : 180.0f);
    const glm::vec2 error = AimError(point);
    auto pixels = [&](float degrees) {
      return static_cast<int>(std::clamp(std::round(0.8f * degrees / degreesPerPixel), -120.0f, 120.0f));
    };
    devices.MouseMove(pixels(error.x), -pixels(error.y));
    return Off(error);
  }

  /// Turns the view toward `point` with a thumb on the look area; whether it got there.
  bool AimTouchAt(const glm::vec3& point) {
    const ui::OnScreenJoystick* area = nullptr;
    for (ui::OnScreenJoystick* stick : Active()->FindObjectsOfType<ui::OnScreenJoystick>())
      if (stick->horizontalAxisName == "Horizontal1") area = stick;
    if (!area) return false;
    const SDL_Point centre = PlayerDevices::CentreOf(area->gameObject());
    constexpr float kReach = 60.0f;  // pixels of thumb travel for a full turn rate
    constexpr SDL_FingerID kThumb = 77;
    devices.Finger(SDL_FINGERDOWN, centre, kThumb);
    devices.Frames(1);
    for (int frame = 0; frame < 300 && Off(AimError(point)) > 1.0f; ++frame) {
      const glm::vec2 push = glm::clamp(AimError(point) / 8.0f, -1.0f, 1.0f) * kReach;
      devices.Finger(SDL_FINGERMOTION,
                     {centre.x + static_cast<int>(push.x), centre.y - static_cast<int>(push.y)}, kThumb);
      devices.Frames(1);
    }
    devices.Finger(SDL_FINGERUP, centre, kThumb);
    devices.Frames(1);
    return Off(AimError(point)) <= 1.5f;
  }

  /// Brings a robot out in front of the player (where the level's cover cannot hide it) and
  /// shoots it with the mouse, reloading with R; whether it died.
  bool ShootDown(kit::Enemy& robot) {
    const engine::Transform& eye = Eye();
    glm::vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    const glm::vec3 feet = gm().player->transform().position() + 7.0f * ahead;
    robot.transform().SetPosition(feet);
    engine::Ref<kit::Enemy> target(&robot);
    bool triggerDown = false;
    for (int frame = 0; frame < 1800 && target && !target->dead(); ++frame) {
      const float error = AimMouseAt(ChestOf(*target.get()));
      if (InHand().bulletsLeft == 0) {
        devices.Tap(SDL_SCANCODE_R);
        continue;
      }
      // A press per shot, so semi-automatic weapons fire too.
      const bool fire = error < 3.0f && !triggerDown;
      if (fire != triggerDown) {
        devices.MouseButton(fire ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kOpenSky);
        triggerDown = fire;
      }
      devices.Frames(1);
    }
    if (triggerDown) devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kOpenSky);
    devices.Frames(1);
    return !target || target->dead();
  }

  /// A player past level 1 (no intro) in level 2, the briefing closed by touch.
  void StartLevelTwo() {
    LoadLevelTwo();
    ASSERT_TRUE(FramesUntil([] { return InLevel(); }, 60));
    devices.Frames(1);
    ASSERT_FALSE(IntroOn());
    CloseBriefing(true);
  }
};

TEST_F(DevicePlay, NewPlayerWinsLevelOneWithMouseAndKeyboardAndTheIntroTakesNoInput) {
  LaunchToLevelOne();
  ASSERT_TRUE(IntroOn()) << "a new player's first level opens with the intro";
  const int target = SaveData::Instance->TotalNoOfEnemies;

  // The intro has the screen: no pause button, counters, ammunition, health or controls.
  EXPECT_FALSE(Shown(gm().pauseButton));
  EXPECT_FALSE(Shown(gm().BulletsText));
  EXPECT_FALSE(Shown(gm().EnemiesKilledText));
  EXPECT_FALSE(Shown(gm().healthUiObj));
  EXPECT_FALSE(Shown(gm().FireButton));

  // Everything the player tries during the intro changes nothing: a click into the world takes
  // the mouse, then the trigger is held; reload, next weapon, weapon 2 and use are pressed. (Space,
  // Return and Escape press the intro's focused 跳过: the menu device tests skip with them.)
  const int rounds = InHand().bulletsLeft;
  const int weaponInHand = gm().weapon->currentWeapon();
  const glm::vec3 standing = gm().player->transform().position();
  devices.Click({640, 300});
  ASSERT_TRUE(devices.mouseCaptured());
  devices.MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {640, 300});
  devices.Frames(60);
  devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {640, 300});
  for (SDL_Scancode key : {SDL_SCANCODE_R, SDL_SCANCODE_Q, SDL_SCANCODE_2, SDL_SCANCODE_E}) devices.Tap(key);
  devices.Key(SDL_SCANCODE_W, true);
  devices.Frames(30);
  devices.Key(SDL_SCANCODE_W, false);
  devices.Frames(40);
  ASSERT_TRUE(IntroOn());
  EXPECT_EQ(InHand().bulletsLeft, rounds);
  EXPECT_EQ(gm().weapon->currentWeapon(), weaponInHand);
  EXPECT_LT(glm::distance(gm().player->transform().position(), standing), 0.05f);

  // A robot that falls while the intro plays still counts toward the level.
  ASSERT_TRUE(FramesUntil([] { return !LiveRobots().empty(); }, 300));
  ASSERT_TRUE(IntroOn());
  LiveRobots().front()->ApplyDamage({10000.0f, true});
  devices.Frames(1);
  EXPECT_EQ(gm().enemiesKilled, 1);

  // The intro hands over: the interface comes back, then the briefing.
  ASSERT_TRUE(FramesUntil([] { return !IntroOn(); }, 4000));
  EXPECT_FALSE(Shown(gm().pauseButton)) << "the desktop pauses by Escape";
  EXPECT_TRUE(gm().pauseButton->activeSelf()) << "ready for a touch";
  EXPECT_TRUE(Shown(gm().BulletsText));
  EXPECT_TRUE(Shown(gm().healthUiObj));
  EXPECT_EQ(gm().EnemiesKilledText->text(), "1 / " + std::to_string(target));
  CloseBriefing(false);
  devices.Frames(30);
  EXPECT_EQ(InHand().bulletsLeft, rounds) << "a press made during the intro fires nothing later";
  Timer& timer = *gm().GetComponent<Timer>();
  EXPECT_FALSE(timer.stop);

  // The rest fall to the mouse.
  for (int guard = 0; guard < 4 * target && gm().enemiesKilled < target; ++guard) {
    ASSERT_TRUE(FramesUntil([] { return !LiveRobots().empty(); }, 600));
    CaptureMouse();
    ASSERT_TRUE(ShootDown(*LiveRobots().front())) << "kills " << gm().enemiesKilled;
  }
  ASSERT_EQ(gm().enemiesKilled, target);
  ASSERT_TRUE(FramesUntil([] { return Shown(ui().WinDialogue); }, 400)) << "level 1 is won";
  EXPECT_GT(timer.TimeNow, 1.0f);
  EXPECT_TRUE(timer.stop);
  engine::Transform* time = ui().WinDialogue->transform().Find("TimeText");
  ASSERT_NE(time, nullptr);
  EXPECT_NE(time->gameObject().GetComponent<ui::Text>()->text(), "时间     0:0");
}

// A level whose robots all fall during the intro is won only after the hand-over and the
// briefing: no outcome shows over either, and its start is reported before its win. Escape during
// the intro and the briefing opens no pause dialog (it presses the intro's 跳过), so nothing runs
// under them.
TEST_F(DevicePlay, TheIntrosKillsWaitForTheHandOverAndEscapePausesNothingUnderIt) {
  LaunchToLevelOne();
  ASSERT_TRUE(IntroOn());
  analytics::Analytics::ClearEvents();
  const int target = SaveData::Instance->TotalNoOfEnemies;
  while (gm().enemiesKilled < target && IntroOn()) {
    for (kit::Enemy* robot : LiveRobots()) robot->ApplyDamage({10000.0f, true});
    devices.Frames(1);
  }
  ASSERT_EQ(gm().enemiesKilled, target) << "the intro ended before every robot was out";
  for (int frame = 0; frame < 240 && IntroOn(); ++frame) {
    devices.Frames(1);
    ASSERT_FALSE(Shown(ui().WinDialogue)) << "the won dialog over the intro";
  }
  ASSERT_TRUE(IntroOn());
  devices.Tap(SDL_SCANCODE_ESCAPE);
  devices.Frames(2);
  EXPECT_FALSE(Shown(ui().PauseDialogue)) << "a pause dialog over the intro";
  ASSERT_TRUE(FramesUntil([] { return !IntroOn(); }, 4000));
  ASSERT_TRUE(FramesUntil([&] { return Shown(gm().missionInstructionBox); }, 120));
  devices.Tap(SDL_SCANCODE_ESCAPE);
  devices.Frames(400);
  EXPECT_FALSE(Shown(ui().PauseDialogue)) << "a pause dialog over the briefing";
  EXPECT_FALSE(Shown(ui().WinDialogue)) << "the won dialog over the briefing";
  CloseBriefing(false);
  ASSERT_TRUE(FramesUntil([] { return Shown(ui().WinDialogue); }, 400));
  std::vector<std::string> labels;
  for (const auto& event : analytics::Analytics::Events()) labels.push_back(event.label);
  const auto start = std::find(labels.begin(), labels.end(), "Level 1 Start");
  const auto won = std::find(labels.begin(), labels.end(), "Level 1 Won");
  ASSERT_NE(start, labels.end());
  ASSERT_NE(won, labels.end());
  EXPECT_LT(start, won);
}

TEST_F(DevicePlay, TouchPlayerTakesAnAmmunitionBoxAndAMedikit) {
  StartLevelTwo();
  // Stood by a pickup, the player turns to it with the look area and takes it with the button
  // that the HUD offers.
  auto standBy = [&](kit::PickupKind kind) -> kit::Pickup* {
    kit::Pickup* nearest = nullptr;
    for (kit::Pickup* p : Active()->FindObjectsOfType<kit::Pickup>())
      if (p->kind == kind && !p->used()) nearest = p;
    if (!nearest) return nullptr;
    const glm::vec3 at = nearest->transform().position();
    gm().player->transform().SetPosition(at + glm::vec3(0.0f, 0.0f, -1.6f));
    devices.Frames(2);
    EXPECT_TRUE(AimTouchAt(at));
    devices.Frames(2);
    return nearest;
  };

  const int reserve = InHand().ammo;
  ASSERT_NE(standBy(kit::PickupKind::Ammunition), nullptr);
  ASSERT_TRUE(Shown(gm().PickUpButton)) << "the ammunition box offers a button to touch";
  devices.TouchOn(*gm().PickUpButton);
  devices.Frames(1);
  EXPECT_GT(InHand().ammo, reserve);
  EXPECT_FALSE(Shown(gm().PickUpButton));

  gm().player->ApplyDamage({50.0f, false});
  const float hurt = gm().player->hitPoints;
  ASSERT_NE(standBy(kit::PickupKind::Health), nullptr);
  ASSERT_TRUE(Shown(gm().HealthButton));
  devices.TouchOn(*gm().HealthButton);
  devices.Frames(1);
  EXPECT_GT(gm().player->hitPoints, hurt);
}

TEST_F(DevicePlay, SprintToggledByTouchEndsWithItsLevel) {
  StartLevelTwo();
  // Sprint toggled on with a tap.
  engine::Transform* sprintButton = gm().RunOrWalk->transform().parent();  // the icon sits on the button
  ASSERT_NE(sprintButton, nullptr);
  engine::GameObject* sprint = &sprintButton->gameObject();
  devices.TouchOn(*sprint);
  devices.Frames(1);
  EXPECT_TRUE(input::VirtualInput::GetButton("Sprint"));
  devices.TouchOn(*sprint);
  devices.Frames(1);
  EXPECT_FALSE(input::VirtualInput::GetButton("Sprint"));
  devices.TouchOn(*sprint);
  devices.Frames(1);
  ASSERT_TRUE(input::VirtualInput::GetButton("Sprint"));

  // Restart from the pause dialog by touch: the new level starts walking, as its icon says.
  ASSERT_TRUE(Shown(gm().pauseButton));
  devices.TouchOn(*gm().pauseButton);
  ASSERT_TRUE(Shown(ui().PauseDialogue));
  GameManager* before = &gm();
  engine::Transform* restart = ui().PauseDialogue->transform().Find("RestartButton");
  ASSERT_NE(restart, nullptr);
  devices.TouchOn(restart->gameObject());
  ASSERT_TRUE(FramesUntil([&] { return InLevel() && &gm() != before; }, 600));
  devices.Frames(2);
  EXPECT_FALSE(input::VirtualInput::GetButton("Sprint"));
  EXPECT_EQ(gm().RunOrWalk->sprite.texture, gm().Run.texture);
}

// The player's own weapons are heard, from where the player stands: each shot, a reload, and the
// click of a trigger pulled with nothing left to fire.
TEST_F(DevicePlay, ThePlayersWeaponSoundsItsShotsReloadAndEmptyTrigger) {
  StartLevelTwo();
  CaptureMouse();
  const audio::AudioSource* voice = gm().weapon->voice;
  ASSERT_NE(voice, nullptr);
  auto quiet = [&] { return FramesUntil([&] { return !voice->isPlaying(); }, 600); };
  auto pull = [&] {
    devices.MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, kOpenSky);
    devices.Frames(1);
    devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kOpenSky);
    devices.Frames(1);
  };

  ASSERT_TRUE(quiet());
  const int rounds = InHand().bulletsLeft;
  pull();
  ASSERT_EQ(InHand().bulletsLeft, rounds - 1);
  EXPECT_TRUE(voice->isPlaying()) << "the shot";
  const audio::StereoGain ears = voice->heard();
  EXPECT_GT(std::min(ears.left, ears.right), 0.5f) << "heard up close, in both ears";

  ASSERT_TRUE(quiet());
  devices.Tap(SDL_SCANCODE_R);
  ASSERT_TRUE(gm().weapon->reloading());
  EXPECT_TRUE(voice->isPlaying()) << "the reload";
  ASSERT_TRUE(FramesUntil([] { return !gm().weapon->reloading(); }, 600));

  InHand().bulletsLeft = 0;
  InHand().ammo = 0;
  ASSERT_TRUE(quiet());
  pull();
  EXPECT_TRUE(voice->isPlaying()) << "the empty trigger's click";
  EXPECT_FALSE(gm().weapon->reloading());
}

// The pause button holds every sound of the world (a blast next to the player here) and the
// level's ambience; resuming lets them go on.
TEST_F(DevicePlay, ThePauseDialogSilencesTheWorldUntilResumed) {
  audio::AudioDevice::Close();
  ASSERT_TRUE(audio::AudioDevice::OpenLoopback());
  StartLevelTwo();
  audio::PlayClipAt(*Active(), audio::Clips::Get("explosion"), Eye().position() + 3.0f * Eye().right());
  devices.Frames(1);
  const looptest::Ears playing = looptest::Listen(0.1f);
  EXPECT_GT(looptest::Db(playing.right, playing.left), 1.0f) << "the blast is on the right";

  devices.TouchOn(*gm().pauseButton);
  ASSERT_TRUE(Shown(ui().PauseDialogue));
  devices.Frames(2);
  looptest::Listen(0.2f);  // the button's click
  EXPECT_EQ(looptest::Listen(0.3f).loudest(), 0.0f);

  engine::Transform* resume = ui().PauseDialogue->transform().Find("ResumeButton");
  ASSERT_NE(resume, nullptr);
  devices.TouchOn(resume->gameObject());
  ASSERT_FALSE(Shown(ui().PauseDialogue));
  devices.Frames(2);
  looptest::Listen(0.1f);  // the button's click
  EXPECT_GT(looptest::Listen(0.2f).right, 0.01f) << "the blast goes on";
  engine::Engine::Reset();
  audio::AudioDevice::Close();
}

}  // namespace
