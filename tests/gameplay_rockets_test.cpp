// The rocket launcher in the real level, fired through the gamepad trigger as a player fires it.
#include <SDL.h>

#include <optional>

#include "app/EventRouting.h"
#include "gameplay_fixture.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"

namespace {

class GamePlayRockets : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    input::VirtualInput::Reset();
    storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, kit::kRocketLauncher);
    StartLevel(10, 6);
    CloseMission();
    Play(2.0f);  // the launcher is in hand and the first robots are out
    ASSERT_EQ(gm().weapon->currentWeapon(), kit::kRocketLauncher);
  }
  void TearDown() override {
    input::VirtualInput::Reset();
    GamePlayTest::TearDown();
  }

  static engine::Transform& Eye() { return *gm().player->transform().Find("MainCamera"); }
  static void Aim(float pitchDegrees) {
    gm().player->GetComponentInChildren<kit::FpsLook>()->SetPitch(pitchDegrees);
    engine::Engine::RunFrames(1);
  }
  // The gamepad's right trigger, through the window loop's routing.
  static void PullTrigger() {
    app::EventRouting routing;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 30000;
    routing.Route(e);
    engine::Engine::RunFrames(2);
    e.caxis.value = 0;
    routing.Route(e);
  }
  /// Parks every robot far off, out of reach of its gun, so only the player's own rocket hurts.
  static void ParkRobots() {
    for (kit::Enemy* robot : Robots())
      robot->transform().SetPosition(gm().player->transform().position() + glm::vec3(0, 0, -80));
  }
  /// A wall square across the aim, its near face `metres` ahead of the eye.
  static void WallAhead(float metres) {
    engine::GameObject* wall = engine::SceneManager::GetActiveScene()->CreateObject("TestWall");
    const glm::vec3 ahead = Eye().forward();
    wall->transform().SetPosition(Eye().position() + ahead * (metres + 0.1f));
    wall->transform().SetRotation(Eye().rotation());
    wall->AddComponent<physics::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    engine::Engine::RunFrames(1);
  }
  /// Runs frames until the rocket has gone off (or `seconds` pass); where it was last seen.
  static std::optional<glm::vec3> FlyRocket(float seconds) {
    std::optional<glm::vec3> last;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      engine::GameObject* rocket = engine::SceneManager::GetActiveScene()->Find("Rocket");
      if (!rocket && last) return last;
      if (rocket) last = rocket->transform().position();
      engine::Engine::RunFrames(1);
    }
    ADD_FAILURE() << "the rocket was still flying after " << seconds << " s";
    return last;
  }
};

TEST_F(GamePlayRockets, ARocketAtARobotEightMetresAwayKillsIt) {
  std::vector<kit::Enemy*> robots = Robots();
  ASSERT_FALSE(robots.empty());
  kit::Enemy& target = *robots.front();
  for (kit::Enemy* other : robots)  // only the target stands near the line of fire
    if (other != &target)
      other->transform().SetPosition(gm().player->transform().position() + glm::vec3(0, 0, -40));
  Aim(0.0f);
  glm::vec3 ahead = Eye().forward();
  ahead.y = 0.0f;
  target.transform().SetPosition(gm().player->transform().position() + glm::normalize(ahead) * 8.0f);
  const int killed = gm().enemiesKilled;

  PullTrigger();
  const std::optional<glm::vec3> burst = FlyRocket(2.0f);
  ASSERT_TRUE(burst);
  EXPECT_LT(glm::length(*burst - Eye().position()), 9.0f) << "it went off at the robot, not beyond";
  engine::Engine::RunFrames(2);
  EXPECT_EQ(gm().enemiesKilled, killed + 1);
}

TEST_F(GamePlayRockets, ARocketIntoTheGroundGoesOffOnItNotUnderIt) {
  Aim(60.0f);  // looking down in front of the feet
  const auto ground = physics::Physics::Raycast(*engine::SceneManager::GetActiveScene(), Eye().position(),
                                                Eye().forward(), 50.0f, kit::AllBut(kit::kPlayerLayer));
  ASSERT_TRUE(ground);

  PullTrigger();
  const std::optional<glm::vec3> burst = FlyRocket(1.0f);
  ASSERT_TRUE(burst);
  EXPECT_LT(glm::length(*burst - ground->point), 1.0f);
  EXPECT_GT(burst->y, ground->point.y - 0.2f) << "the rocket passed into the terrain";
}

// Own blasts: a rocket into a wall 2 m ahead goes off there and hurts its shooter by at most half
// of what that blast deals anyone else, and shoves the shooter back; one into a wall at arm's
// length has not armed yet and breaks up without a blast.
TEST_F(GamePlayRockets, ARocketIntoANearWallSparesItsShooter) {
  ParkRobots();
  Aim(0.0f);
  WallAhead(2.0f);
  kit::FpsPlayer& player = *gm().player;
  const float before = player.hitPoints;
  const glm::vec3 stood = player.transform().position();
  const glm::vec3 ahead = Eye().forward();
  const physics::Bounds body = player.GetComponent<engine::Collider>()->bounds();

  PullTrigger();
  const std::optional<glm::vec3> burst = FlyRocket(1.0f);
  ASSERT_TRUE(burst);
  EXPECT_LT(glm::length(*burst - Eye().position()), 2.1f) << "it went off at the wall";
  engine::Engine::RunFrames(10);
  // What the blast deals at the shooter's distance (as it stood) to anyone who did not fire it.
  const float reach = glm::length(glm::clamp(*burst, body.min(), body.max()) - *burst);
  const float full = 150.0f * (1.0f - reach / 5.0f);
  const float taken = before - player.hitPoints;
  EXPECT_GT(taken, 0.0f) << "the shooter's own blast still hurts";
  EXPECT_LE(taken, 0.5f * full + 0.5f) << "full damage there is " << full;
  EXPECT_LT(glm::dot(player.transform().position() - stood, ahead), -0.3f) << "the blast shoved it back";
}

TEST_F(GamePlayRockets, ARocketThatStrikesWithinItsFirstMetreBreaksUpUnexploded) {
  ParkRobots();
  Aim(0.0f);
  WallAhead(1.2f);  // the rocket leaves 0.8 m ahead of the eye: it strikes after 0.4 m
  kit::FpsPlayer& player = *gm().player;
  const float before = player.hitPoints;
  int blasts = 0;
  engine::SceneManager::GetActiveScene()->System<kit::KitHooks>().onExplosion =
      [&blasts](const glm::vec3&, float) { ++blasts; };

  PullTrigger();
  ASSERT_TRUE(FlyRocket(1.0f));
  engine::Engine::RunFrames(10);
  EXPECT_EQ(blasts, 0);
  EXPECT_EQ(player.hitPoints, before);
}

}  // namespace
