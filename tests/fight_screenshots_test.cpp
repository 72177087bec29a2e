// Pictures of the fight's feedback in a real (hidden) window, written into
// $STEELFIELD_SCREENSHOT_DIR (default: the temp directory): a hit mark with the muzzle flash, a
// headshot, a kill, the damage frame with the marker of a shot from behind and a robot's tracer
// ahead, and the line that names what brought the player down. Skipped without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "level/DeathCause.h"
#include "level_ui/DamageIndicator.h"
#include "level_ui/HitMarker.h"
#include "platform/input/InputScheme.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/RobotController.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Tracer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "windowed_gameplay_fixture.h"

namespace {

class FightScreenshots : public WindowedGamePlayTest {
 protected:
  // The robots of the level, standing still where `place` puts each (metres ahead, to the right).
  static std::vector<kit::Enemy*> Robots(std::initializer_list<glm::vec2> places, bool shooting) {
    std::vector<kit::Enemy*> robots;
    for (kit::Enemy* robot : engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Enemy>())
      if (!robot->dead()) robots.push_back(robot);
    const engine::Transform& body = gm().player->transform();
    glm::vec3 ahead = Eyes().forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
    std::size_t i = 0;
    for (const glm::vec2& at : places) {
      if (i >= robots.size()) break;
      kit::Enemy& robot = *robots[i++];
      robot.transform().SetPosition(body.position() + ahead * at.x + right * at.y);
      auto* brain = robot.GetComponent<kit::RobotController>();
      brain->spreadDegrees = 0.0f;
      brain->firingDistance = 30.0f;  // stand where it was put
      robot.huntPlayer = shooting;
      brain->SetEnabled(shooting);
    }
    robots.resize(i);
    return robots;
  }
  // Points the view at `point` at once.
  static void LookAt(const glm::vec3& point) {
    const glm::vec3 to = glm::normalize(point - Eyes().position());
    auto* look = gm().player->GetComponent<kit::FpsLook>();
    look->SetHorizontalAngle(glm::degrees(std::atan2(to.x, to.z)));
    look->SetPitch(-glm::degrees(std::asin(to.y)));
  }
  static engine::Transform& Eyes() { return *gm().player->transform().Find("MainCamera"); }
};

TEST_F(FightScreenshots, HitHeadshotAndKillMarksWithTheMuzzleFlash) {
  engine::Scene& level = StartLevel(3, 1);
  CloseMission();
  engine::Engine::RunFrames(120);  // past the black-out; the robot has spawned
  auto robots = Robots({{6.0f, 0.0f}}, false);
  ASSERT_EQ(robots.size(), 1u);
  kit::Enemy& robot = *robots.front();
  engine::Engine::RunFrames(2);
  HitMarker& marks = *gm().hud->GetComponent<HitMarker>();
  struct Shot {
    const char* part;
    HitMarker::Kind mark;
    const char* file;
  };
  for (const Shot& s : {Shot{"Body", HitMarker::Kind::Hit, "fight-hit-marker.png"},
                        Shot{"Head", HitMarker::Kind::Headshot, "fight-headshot-marker.png"}}) {
    LookAt(robot.transform().Find(s.part)->position());
    engine::Engine::RunFrames(20);
    ASSERT_TRUE(gm().weapon->Fire());
    engine::Engine::RunFrames(1);
    EXPECT_EQ(marks.shown(), s.mark);
    Shoot(level, s.file);
  }
  robot.hitPoints = 1.0f;
  LookAt(robot.transform().Find("Body")->position());
  engine::Engine::RunFrames(20);
  ASSERT_TRUE(gm().weapon->Fire());
  engine::Engine::RunFrames(1);
  EXPECT_EQ(marks.shown(), HitMarker::Kind::Kill);
  Shoot(level, "fight-kill-marker.png");
}

TEST_F(FightScreenshots, DamageFrameAndTheMarkerOfAShotFromBehindLeft) {
  engine::Scene& level = StartLevel(3, 2);
  CloseMission();
  engine::Engine::RunFrames(180);  // both robots have spawned
  auto robots = Robots({{-7.0f, -5.0f}, {16.0f, 5.0f}}, true);
  ASSERT_EQ(robots.size(), 2u);
  robots[1]->GetComponent<kit::RobotController>()->shotDamage =
      0.0f;  // its streak shows; the hit from behind stays the last
  DamageIndicator& damage = *gm().hud->GetComponent<DamageIndicator>();
  const float before = gm().player->hitPoints;
  // Until the robot behind has hit and the one ahead has fired a moment ago.
  bool tracerAhead = false;
  for (int i = 0; i < 600 && !(gm().player->hitPoints < before && tracerAhead); ++i) {
    engine::Engine::RunFrames(1);
    tracerAhead = false;
    for (auto* t : level.FindObjectsOfType<render::Tracer>())
      if (glm::distance(t->from, robots[1]->transform().position()) < 3.0f && t->opacity() > 0.6f)
        tracerAhead = true;
  }
  engine::Engine::RunFrames(1);
  EXPECT_GT(damage.directionsShown(), 0);
  Shoot(level, "fight-damage-direction.png");
  input::InputScheme::Set(input::Scheme::Touch);  // the touch HUD shows the same
  engine::Engine::RunFrames(1);
  EXPECT_GT(damage.directionsShown(), 0);
  Shoot(level, "fight-damage-direction-touch.png");
  input::InputScheme::Set(input::Scheme::Desktop);

  // The next hit from behind brings the player down: the line names the robot and the view turns.
  gm().player->hitPoints = 3.0f;
  for (int i = 0; i < 300 && gm().player->hitPoints > 2.0f; ++i) engine::Engine::RunFrames(1);
  engine::Engine::RunFrames(40);
  EXPECT_TRUE(gm().deathCause->message->gameObject().activeInHierarchy());
  Shoot(level, "fight-death-cause.png");
}

}  // namespace
