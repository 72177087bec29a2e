// What the fight tells the player, played with SDL events through the window loop's own frame: a
// captured mouse turns the view and its button fires. A robot's shots from behind light the marker pointing
// behind; the player's hits, headshots and kills show their marks; a shot flashes and kicks; the
// player's fall names its cause before the lost dialog.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "gameplay_fixture.h"
#include "level/DeathCause.h"
#include "level_ui/DamageIndicator.h"
#include "level_ui/HitMarker.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputScheme.h"
#include "platform/input/SdlInput.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/RobotController.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/Tracer.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_devices.h"

namespace {

class FightFeedback : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    if (!devices.ready()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  }

  // Level 3 (the submachine gun) with one robot, the briefing closed, the mouse taken for looking
  // by a click into the sky, and the robot standing `metres` straight ahead (negative: behind).
  kit::Enemy& PlayAgainstOneRobot(float metres, bool robotActs) {
    StartLevel(3, 1);
    CloseMission();
    devices.Click(kSky);
    EXPECT_TRUE(devices.mouseCaptured());
    for (int i = 0; i < 150 && Robots().empty(); ++i) Frames(1);  // it spawns within a second or two
    EXPECT_EQ(Robots().size(), 1u);
    kit::Enemy& robot = *Robots().front();
    glm::vec3 ahead = Eyes().forward();
    ahead.y = 0.0f;
    robot.transform().SetPosition(gm().player->transform().position() + metres * glm::normalize(ahead));
    auto* brain = robot.GetComponent<kit::RobotController>();
    brain->SetEnabled(robotActs);
    brain->spreadDegrees = 0.0f;  // every shot strikes, so the test waits on nothing random
    robot.huntPlayer = robotActs;
    Frames(1);
    return robot;
  }

  void Frames(int n) { devices.Frames(n); }
  void Trigger(bool down) {
    devices.MouseButton(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kSky);
  }
  // One press of the trigger: it reaches the kit's input in one frame and the weapon in the next.
  void Shoot() {
    Trigger(true);
    Frames(2);
    Trigger(false);
    Frames(1);
  }
  static constexpr SDL_Point kSky{640, 150};

  // Turns the view onto `point` with captured-mouse motion.
  void AimAt(const glm::vec3& point) {
    const float degreesPerPixel = input::kMouseLookPerPixel * Look().sensitivity * Look().degreesPerUnit;
    for (int frame = 0; frame < 240; ++frame) {
      const glm::vec3 to = glm::normalize(point - Eyes().position()), forward = Eyes().forward();
      const float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
      const float right = std::remainder(yaw, 360.0f);
      const float up = glm::degrees(std::asin(to.y) - std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
      if (std::abs(right) < 0.3f && std::abs(up) < 0.3f && Look().kick() == 0.0f) return;
      auto pixels = [&](float degrees) {
        return static_cast<int>(std::clamp(std::round(0.8f * degrees / degreesPerPixel), -120.0f, 120.0f));
      };
      devices.MouseMove(pixels(right), -pixels(up));
      Frames(1);
    }
  }

  static std::vector<kit::Enemy*> Robots() {
    std::vector<kit::Enemy*> live;
    for (kit::Enemy* robot : engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>())
      if (!robot->dead()) live.push_back(robot);
    return live;
  }
  static engine::Transform& Eyes() { return *gm().player->transform().Find("MainCamera"); }
  static kit::FpsLook& Look() { return *gm().player->GetComponent<kit::FpsLook>(); }
  static DamageIndicator& Damage() { return *gm().hud->GetComponent<DamageIndicator>(); }
  static HitMarker& Hits() { return *gm().hud->GetComponent<HitMarker>(); }
  static glm::vec3 PartOf(kit::Enemy& robot, const char* part) {
    return robot.transform().Find(part)->position();
  }

  PlayerDevices devices;
};

TEST_F(FightFeedback, ARobotShootingFromBehindLightsTheMarkerBehindAndItTurnsWithTheView) {
  PlayAgainstOneRobot(-8.0f, true);
  const float before = gm().player->hitPoints;
  for (int i = 0; i < 240 && gm().player->hitPoints == before; ++i) Frames(1);
  ASSERT_LT(gm().player->hitPoints, before) << "the robot behind never hit";

  EXPECT_GT(Damage().directionsShown(), 0);
  EXPECT_GT(std::abs(Damage().directionDegrees()), 150.0f) << "points behind";
  EXPECT_GT(Damage().edgeOpacity(), 0.3f) << "the red frame flares";
  EXPECT_FALSE(engine::SceneManager::GetActiveScene()->FindObjectsOfType<render::Tracer>().empty())
      << "the shot left a streak";

  // Turned to face it, the marker points ahead.
  AimAt(Robots().front()->transform().position() + glm::vec3(0.0f, 1.5f, 0.0f));
  Frames(1);
  ASSERT_GT(Damage().directionsShown(), 0);
  EXPECT_LT(std::abs(Damage().directionDegrees()), 20.0f);

  // With no more hits it is gone after about a second, and so is the flare.
  Robots().front()->GetComponent<kit::RobotController>()->SetEnabled(false);
  Frames(70);
  EXPECT_EQ(Damage().directionsShown(), 0);
  EXPECT_EQ(Damage().edgeOpacity(), 0.0f);
}

// The fight's marks at the smallest and the largest interface scale, on the desktop and the touch
// HUD: a dart from a robot behind and a hit mark stay on screen and clear of the level's banner,
// the counters and the health bar, and the banner covers no control.
TEST_F(FightFeedback, TheMarksStayOnScreenClearOfTheBannerAndCountersAtEveryScale) {
  kit::Enemy& robot = PlayAgainstOneRobot(-8.0f, true);
  auto* brain = robot.GetComponent<kit::RobotController>();
  robot.hitPoints = 1e6f;  // the case's hits leave it standing
  struct Case {
    bool touch;
    float scale;
  };
  for (const Case c : {Case{false, 1.0f}, Case{false, 1.5f}, Case{true, 1.0f}, Case{true, 1.5f}}) {
    SCOPED_TRACE(std::string(c.touch ? "touch " : "desktop ") + std::to_string(c.scale));
    GameSettings::SetInterfaceScale(c.scale);
    input::InputScheme::Set(c.touch ? input::Scheme::Touch : input::Scheme::Desktop);
    gm().player->hitPoints = gm().player->maxHitPoints;
    brain->SetEnabled(true);
    const float before = gm().player->hitPoints;
    for (int i = 0; i < 240 && gm().player->hitPoints == before; ++i) Frames(1);
    ASSERT_LT(gm().player->hitPoints, before) << "the robot behind never hit";
    brain->SetEnabled(false);
    kit::HooksOf(*engine::SceneManager::GetActiveScene())->onPlayerHit(kit::PlayerHit{});
    Frames(1);
    ASSERT_GT(Damage().directionsShown(), 0);
    ASSERT_EQ(Hits().shown(), HitMarker::Kind::Hit);

    std::vector<const engine::GameObject*> marks;
    for (const char* path : {"Canvas/Hud/HitMark", "Canvas/Hud/DamageDirection0/Dart",
                             "Canvas/Hud/DamageDirection1/Dart", "Canvas/Hud/DamageDirection2/Dart"})
      if (const engine::GameObject* mark = front_end::driver::Find(path); mark && mark->activeInHierarchy())
        marks.push_back(mark);
    ASSERT_GE(marks.size(), 2u);
    std::vector<const engine::GameObject*> kept{&gm().BulletsText->gameObject(),
                                                &gm().EnemiesKilledText->gameObject(), gm().healthUiObj};
    const engine::GameObject* banner = front_end::driver::Find("AdOverlay/TestBanner");
    ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the level's banner is up";
    kept.push_back(banner);
    std::vector<const engine::GameObject*> controls;
    auto* scene = engine::SceneManager::GetActiveScene();
    for (const ui::Button* b : scene->FindObjectsOfType<ui::Button>())
      if (b->gameObject().activeInHierarchy()) controls.push_back(&b->gameObject());
    for (const ui::OnScreenButton* b : scene->FindObjectsOfType<ui::OnScreenButton>())
      if (b->gameObject().activeInHierarchy()) controls.push_back(&b->gameObject());
    EXPECT_GE(controls.size(), c.touch ? 8u : 0u);
    auto rectOf = [](const engine::GameObject* o) {
      return o->GetComponent<ui::RectTransform>()->screenRect();
    };
    auto apart = [&](const engine::GameObject* a, const engine::GameObject* b) {
      const ui::Rect p = rectOf(a), q = rectOf(b);
      return p.max.x <= q.min.x || p.min.x >= q.max.x || p.max.y <= q.min.y || p.min.y >= q.max.y;
    };
    for (const engine::GameObject* control : controls)
      EXPECT_TRUE(apart(banner, control)) << "the banner covers " << control->name();
    for (const engine::GameObject* mark : marks) {
      const ui::Rect m = rectOf(mark);
      EXPECT_TRUE(m.min.x >= 0.0f && m.min.y >= 0.0f && m.max.x <= PlayerDevices::kWidth &&
                  m.max.y <= PlayerDevices::kHeight)
          << mark->name() << " on screen";
      for (const engine::GameObject* other : kept)
        EXPECT_TRUE(apart(mark, other)) << mark->name() << " over " << other->name();
    }
    Frames(90);  // the marks fade before the next case
  }
  GameSettings::SetInterfaceScale(1.0f);
}

TEST_F(FightFeedback, LowHealthPulsesTheFrame) {
  PlayAgainstOneRobot(8.0f, false);
  gm().player->hitPoints = 20.0f;  // below a quarter
  float dimmest = 1.0f, brightest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    dimmest = std::min(dimmest, Damage().edgeOpacity());
    brightest = std::max(brightest, Damage().edgeOpacity());
  }
  EXPECT_GT(dimmest, 0.0f);
  EXPECT_GT(brightest - dimmest, 0.15f) << "it pulses";
  gm().player->hitPoints = 30.0f;
  Frames(1);
  EXPECT_EQ(Damage().edgeOpacity(), 0.0f);
}

TEST_F(FightFeedback, HitsHeadshotsAndKillsShowTheirMarksAndSounds) {
  kit::Enemy& robot = PlayAgainstOneRobot(3.0f, false);  // near enough that the spread stays on the head
  engine::Ref<kit::Enemy> target(&robot);
  auto* voice = gm().hud->GetComponent<audio::AudioSource>();

  AimAt(PartOf(robot, "Body"));
  Shoot();
  EXPECT_EQ(Hits().shown(), HitMarker::Kind::Hit);
  EXPECT_TRUE(Hits().hitMark->activeInHierarchy());
  EXPECT_FALSE(Hits().headshotMark->activeInHierarchy());
  EXPECT_TRUE(voice->isPlaying());

  Frames(30);  // the mark has gone
  EXPECT_EQ(Hits().shown(), HitMarker::Kind::None);
  AimAt(PartOf(robot, "Head"));
  Shoot();
  EXPECT_EQ(Hits().shown(), HitMarker::Kind::Headshot);
  EXPECT_TRUE(Hits().headshotMark->activeInHierarchy());
  EXPECT_FALSE(Hits().hitMark->activeInHierarchy());

  for (int i = 0; i < 20 && target && !target->dead(); ++i) {
    AimAt(PartOf(*target.get(), "Head"));
    Shoot();
  }
  ASSERT_TRUE(!target || target->dead());
  EXPECT_EQ(Hits().shown(), HitMarker::Kind::Kill);
  EXPECT_TRUE(Hits().killMark->activeInHierarchy());
}

TEST_F(FightFeedback, AShotFlashesAtTheMuzzleAndKicksTheViewUnlessMotionIsReduced) {
  PlayAgainstOneRobot(30.0f, false);
  kit::WeaponInventory& weapons = *gm().weapon;
  ASSERT_NE(weapons.muzzleFlash, nullptr);
  ASSERT_NE(weapons.muzzleLight, nullptr);
  const float pitch = Look().pitch(), height = Eyes().forward().y;
  Trigger(true);
  Frames(2);  // the press reaches the kit's input, then the weapon
  EXPECT_GT(weapons.muzzleFlash->particleCount(), 0);
  EXPECT_GT(weapons.muzzleLight->strength(), 0.0f);
  EXPECT_GT(Look().kick(), 0.0f);
  EXPECT_GT(Eyes().forward().y, height) << "the view jumps up";
  Trigger(false);
  Frames(30);
  EXPECT_EQ(Look().kick(), 0.0f) << "the kick settles by itself";
  EXPECT_EQ(weapons.muzzleLight->strength(), 0.0f);
  EXPECT_FLOAT_EQ(Look().pitch(), pitch) << "the aim the player chose is kept";

  Look().motionEffects = false;  // the reduced-motion setting
  Shoot();
  EXPECT_EQ(Look().kick(), 0.0f);
  EXPECT_GT(weapons.muzzleLight->strength() + static_cast<float>(weapons.muzzleFlash->particleCount()), 0.0f)
      << "the flash still shows";
}

TEST_F(FightFeedback, TheFallNamesTheRobotBeforeTheLostDialog) {
  PlayAgainstOneRobot(-8.0f, true);
  gm().player->hitPoints = 5.0f;
  int frames = 0;
  for (; frames < 300 && gm().player->hitPoints > 2.0f; ++frames) Frames(1);
  ASSERT_LE(gm().player->hitPoints, 2.0f);
  Frames(1);  // the level sees the fall
  const ui::Text* message = gm().deathCause->message;
  EXPECT_TRUE(message->gameObject().activeInHierarchy());
  EXPECT_EQ(message->text(), "你被机器人击倒");
  EXPECT_FALSE(ui().LoseDialogue->activeSelf()) << "the dialog waits its second";
  Frames(70);
  EXPECT_TRUE(ui().LoseDialogue->activeSelf());
  // The view has turned to the robot behind.
  const glm::vec3 to = Robots().front()->transform().position() - gm().player->transform().position();
  const glm::vec3 forward = Eyes().forward();
  EXPECT_GT(glm::dot(glm::normalize(glm::vec2(to.x, to.z)), glm::normalize(glm::vec2(forward.x, forward.z))),
            0.9f);
}

TEST_F(FightFeedback, TheCauseOfAFallIsNamedForEachKindOfHit) {
  struct Case {
    kit::DamageInfo hit;
    std::string says;
  };
  const Case cases[] = {
      {{200.0f, true, {0, 0, 0}, {0, 0, 0}}, "你被自己的爆炸击倒"},  // the player's own rocket
      {{200.0f, false, {0, 0, 0}, {0, 0, 0}}, "你被爆炸击倒"},       // a barrel a robot set off
      {{200.0f, false, {0, 0, 0}, {0, 0, 1}}, "你被机器人击倒"},     // a robot that has gone since
  };
  for (const Case& c : cases) {
    StartLevel(3, 1);
    gm().player->ApplyDamage(c.hit);
    EXPECT_EQ(gm().deathCause->Describe(), c.says);
  }
}

TEST_F(FightFeedback, EachAttackerHasAMarkerAndTheOldestGivesWayToANewOne) {
  kit::Enemy& robot = PlayAgainstOneRobot(8.0f, false);
  const glm::vec3 eyes = Eyes().position(), right = Eyes().right();
  engine::GameObject* left = engine::SceneManager::GetActiveScene()->CreateObject("LeftShooter");
  left->transform().SetPosition(eyes - right * 10.0f);
  auto shot = [&](engine::GameObject* from) {
    const glm::vec3 along = glm::normalize(eyes - from->transform().position());
    gm().player->ApplyDamage({1.0f, false, eyes, along, from});
    Frames(1);
  };
  shot(&robot.gameObject());
  shot(left);
  shot(&robot.gameObject());  // the same robot again: its own marker
  EXPECT_EQ(Damage().directionsShown(), 2);
  gm().player->ApplyDamage({1.0f, false, eyes + right * 3.0f, glm::vec3(0.0f)});  // a blast on the right
  Frames(1);
  EXPECT_EQ(Damage().directionsShown(), 3);
  EXPECT_NEAR(Damage().directionDegrees(), 90.0f, 10.0f) << "the latest points right";
  gm().player->ApplyDamage({1.0f, false, eyes - Eyes().forward() * 3.0f, glm::vec3(0.0f)});  // and one behind
  Frames(1);
  EXPECT_EQ(Damage().directionsShown(), 3) << "the oldest marker moved";
  EXPECT_GT(std::abs(Damage().directionDegrees()), 150.0f);
}

}  // namespace
