#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/AutoplayPilot.h"
#include "gameplay_fixture.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Pickup.h"
#include "platform/kit/Prefabs.h"
#include "platform/kit/RobotController.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "scenes/GameplayMap.h"
#include "scenes/SceneList.h"

TEST_F(GamePlayTest, AutoplayWinsTheFirstThreeLevelsOnAFreshInstall) {
  app::AutoplayOptions options;
  options.levels = 3;
  options.seed = 1;
  const app::AutoplayReport report = app::PlayLevels(options);
  EXPECT_EQ(report.levelsPlayed, 3);
  EXPECT_EQ(report.levelsWon, 3);
  EXPECT_EQ(report.levelsLost, 0);
  EXPECT_GT(report.coins, 0);
  EXPECT_EQ(report.highestLevel, 4);
  EXPECT_EQ(report.stuckRestarts, 0);
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"GamePlay", "GamePlay", "GamePlay", "GamePlay"}));
  const auto json = nlohmann::ordered_json::parse(app::ToJson(report));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"levels_played", "levels_won", "levels_lost", "coins", "highest_level",
                                      "stuck_restarts", "save_errors", "stopped", "scenes", "rounds_fired",
                                      "robots_killed", "losses", "stuck_levels"}));
  EXPECT_EQ(json["stopped"], "levels");
  EXPECT_EQ(json["save_errors"], 0);
  EXPECT_EQ(json["coins"], report.coins);
  // What the bot leaves behind is the real progress: the saved record and the coin balance.
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Level, 4);
  EXPECT_EQ(storage::PlayerPrefs::GetInt("TotalCoins"), report.coins);
}

TEST_F(GamePlayTest, AutoplayThatRunsOutOfFramesSaysItStoppedEarlyAndFails) {
  app::AutoplayOptions options;
  options.levels = 3;
  options.seed = 1;
  options.maxFrames = 600;  // not enough for one level
  const app::AutoplayReport report = app::PlayLevels(options);
  EXPECT_LT(report.levelsPlayed, 3);
  EXPECT_EQ(report.stopped, "frames");
  EXPECT_EQ(app::RunAutoplay(options), 1);
  // Without a bound of its own, a run's bound grows with the levels and their robots.
  EXPECT_GT(app::FrameBudget(1, 500, 1.0f / 60.0f), 100 * app::FrameBudget(1, 10, 1.0f / 60.0f));
  EXPECT_GT(app::FrameBudget(400, 10, 1.0f / 60.0f), app::FrameBudget(1, 10, 1.0f / 60.0f));
}

// The bot with the rocket launcher in hand: it goes to its best owned gun by the switch button and
// fires no rocket at a robot close by; with every gun dry, a robot far off in the open gets a
// rocket.
class AutoplayWeaponChoice : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    input::VirtualInput::Reset();
    for (int weapon : {1, 5, 6, 7}) storage::PlayerPrefs::SetInt(PrefKeys::Weapon(weapon), 1);
    storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, kit::kRocketLauncher);
    StartLevel(10, 1);
    CloseMission();
    Play(1.5f);  // the robot is out
    ASSERT_EQ(gm().weapon->currentWeapon(), kit::kRocketLauncher);
    ASSERT_EQ(Robots().size(), 1u);
  }
  void TearDown() override {
    app::AutoplayPilot::ReleaseAll();
    input::VirtualInput::Reset();
    GamePlayTest::TearDown();
  }
  /// The level's first medikit, the others put away; null when it has none.
  static kit::Pickup* OneMedikit(engine::Scene& scene) {
    kit::Pickup* medikit = nullptr;
    for (kit::Pickup* pickup : scene.FindObjectsOfType<kit::Pickup>()) {
      if (pickup->kind != kit::PickupKind::Health) continue;
      if (!medikit)
        medikit = pickup;
      else
        pickup->gameObject().SetActive(false);
    }
    return medikit;
  }
  /// Puts the robot `metres` in front of the player, in the open.
  static void RobotAhead(float metres) {
    kit::FpsPlayer& player = *gm().player;
    glm::vec3 ahead = player.transform().forward();
    ahead.y = 0.0f;
    Robots().front()->transform().SetPosition(player.transform().position() + glm::normalize(ahead) * metres);
  }
  /// Lets the bot play `seconds`; whether a rocket was in flight at any frame.
  static bool BotPlays(float seconds) {
    app::AutoplayPilot pilot;
    bool rocket = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      engine::Scene& scene = *engine::SceneManager::GetActiveScene();
      pilot.Step(scene);
      engine::Engine::RunFrames(1);
      rocket = rocket || scene.Find("Rocket") != nullptr;
    }
    return rocket;
  }
};

TEST_F(AutoplayWeaponChoice, ARobotCloseByTurnsTheBotOffTheLauncher) {
  RobotAhead(4.0f);
  Robots().front()->hitPoints = 1e6f;  // it stands while the bot goes through its guns
  EXPECT_FALSE(BotPlays(4.0f)) << "a rocket fired at a robot 4 m away";
  EXPECT_EQ(gm().weapon->currentWeapon(), 5) << "the battle rifle, its best gun";
  EXPECT_EQ(storage::PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon), 5) << "switched as the player switches";
}

TEST_F(AutoplayWeaponChoice, WithItsGunsDryARobotFarOffInTheOpenGetsARocket) {
  for (kit::Pickup* pickup : engine::SceneManager::GetActiveScene()->FindObjectsOfType<kit::Pickup>())
    if (pickup->kind == kit::PickupKind::Ammunition) pickup->gameObject().SetActive(false);
  for (int gun : {1, 5, 7}) gm().weapon->weapons[gun].bulletsLeft = gm().weapon->weapons[gun].ammo = 0;
  RobotAhead(30.0f);
  EXPECT_TRUE(BotPlays(3.0f));
}

// Every gun dry and the one box left hidden under a crate: the bot takes its best gun to the box,
// cannot take it, leaves it after a while, and then raises the launcher for the robot far off
// in the open rather than hold an empty gun.
TEST_F(AutoplayWeaponChoice, WithItsGunsDryAndTheLastBoxOutOfReachTheBotTurnsToTheLauncher) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::Pickup* box = nullptr;
  for (kit::Pickup* pickup : scene.FindObjectsOfType<kit::Pickup>()) {
    if (pickup->kind != kit::PickupKind::Ammunition) continue;
    if (!box && pickup->weaponIndex < 0)
      box = pickup;
    else
      pickup->gameObject().SetActive(false);
  }
  ASSERT_NE(box, nullptr);
  const glm::vec3 at = gm().player->transform().position() + glm::vec3(1.5f, 0.0f, 0.0f);
  box->transform().SetPosition(at + glm::vec3(0.0f, 0.3f, 0.0f));
  engine::GameObject* crate = scene.CreateObject("SealedCrate");
  crate->transform().SetPosition(at + glm::vec3(0.0f, 0.5f, 0.0f));
  crate->AddComponent<physics::BoxCollider>()->size = glm::vec3(1.2f);
  for (int gun : {1, 5, 7}) gm().weapon->weapons[gun].bulletsLeft = gm().weapon->weapons[gun].ammo = 0;
  Robots().front()->hitPoints = 1e6f;
  RobotAhead(30.0f);
  EXPECT_TRUE(BotPlays(16.0f)) << "no rocket fired with every gun empty";
  EXPECT_FALSE(box->used());
}

// A box fills the weapon in hand: with its best gun dry, the bot raises that gun and takes the box
// beside its spawn, rather than fire a rocket.
TEST_F(AutoplayWeaponChoice, ADryBestGunIsTakenToAnAmmunitionBox) {
  kit::Weapon& rifle = gm().weapon->weapons[5];
  rifle.bulletsLeft = rifle.ammo = 0;
  RobotAhead(30.0f);
  EXPECT_FALSE(BotPlays(6.0f)) << "a rocket fired while a box was left";
  EXPECT_EQ(gm().weapon->currentWeapon(), 5);
  EXPECT_GT(rifle.bulletsLeft + rifle.ammo, 0) << "the battle rifle was not filled";
}

// Coins in hand at launch: the bot opens the store from the main menu, buys the best gun it can
// afford that beats what it owns (the assault rifle for 7000; the carbine is free), then plays.
TEST_F(GamePlayTest, AutoplayBuysTheBestGunItCanAffordInTheStore) {
  scenes::RegisterSceneList();
  storage::PlayerPrefs::SetInt(PrefKeys::kTotalCoins, 7500);
  app::AutoplayOptions options;
  options.levels = 1;
  options.seed = 1;
  const app::AutoplayReport report = app::PlayLevels(options);
  EXPECT_EQ(report.levelsWon, 1);
  EXPECT_EQ(storage::PlayerPrefs::GetInt(PrefKeys::Weapon(4)), 1);
  EXPECT_EQ(storage::PlayerPrefs::GetInt(PrefKeys::Weapon(5)), 0) << "10000 coins were not there";
  EXPECT_EQ(storage::PlayerPrefs::GetInt(PrefKeys::Weapon(3)), 0) << "the shotgun is worse than the carbine";
  EXPECT_LT(report.coins, 7500);
}

// Level 1 hands out the carbine and turns the switch button off: the bot, owning a better gun,
// fights with the carbine and does not keep pressing a button that does nothing there.
TEST_F(GamePlayTest, AutoplayLeavesTheSwitchButtonAloneInLevelOne) {
  input::VirtualInput::Reset();
  storage::PlayerPrefs::SetInt(PrefKeys::Weapon(4), 1);
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, 4);
  StartLevel(1, 2);
  CloseMission();
  int presses = 0;
  // The touch buttons are hidden until the bot's first touch shows them.
  for (ui::Button* button : engine::SceneManager::GetActiveScene()->FindObjectsOfType<ui::Button>(true))
    if (button->gameObject().name() == "SwitchWeaponButton")
      button->onClick.AddListener([&presses] { ++presses; });
  const int rounds = gm().weapon->current().bulletsLeft + gm().weapon->current().ammo;
  app::AutoplayPilot pilot;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    pilot.Step(*engine::SceneManager::GetActiveScene());
    engine::Engine::RunFrames(1);
  }
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(gm().weapon->currentWeapon(), 7);
  const kit::Weapon& carbine = gm().weapon->current();
  EXPECT_LT(carbine.bulletsLeft + carbine.ammo, rounds) << "the bot fought with it";
  app::AutoplayPilot::ReleaseAll();
  input::VirtualInput::Reset();
}

// A hunting robot within its rifle's reach: the bot backs away from it, inside the level's area,
// until the robot can no longer shoot it, rather than trade rounds with it where it stands.
TEST_F(AutoplayWeaponChoice, AHuntingRobotWithinItsReachIsBackedAwayFrom) {
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  robot.huntPlayer = true;
  kit::Weapon& rifle = gm().weapon->weapons[5];
  rifle.ammo = rifle.maxAmmo;  // no ammunition box to fetch on the way
  RobotAhead(25.0f);
  const glm::vec3 stand = robot.transform().position();
  app::AutoplayPilot pilot;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    robot.transform().SetPosition(stand);  // it holds its ground, so only the bot's steps count
    pilot.Step(*engine::SceneManager::GetActiveScene());
    engine::Engine::RunFrames(1);
  }
  const glm::vec3 at = gm().player->transform().position();
  EXPECT_GT(glm::length(glm::vec2(at.x - stand.x, at.z - stand.z)), 45.0f);
  const scenes::PlayArea& area = scenes::GameplayMap::Get().jungle();
  EXPECT_TRUE(area.Contains(at)) << "backed out of the robots' ground";
}

// A hunting robot shooting from 20 m: its aim trails a player on the move, so the bot, weaving
// across its line of fire as it backs away, takes far fewer of its rounds than a player who
// stands, and most of its steps go across the line rather than along it.
TEST_F(AutoplayWeaponChoice, ABotUnderFireWeavesAcrossTheLineAndIsHitLessThanOneStanding) {
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  robot.huntPlayer = true;
  auto* gun = robot.GetComponent<kit::RobotController>();
  ASSERT_NE(gun, nullptr);
  gun->fireInterval = 0.2f;  // many rounds, so the count says more than luck
  gun->shotDamage = 1.0f;    // and none of them kills
  kit::Weapon& rifle = gm().weapon->weapons[5];
  rifle.ammo = rifle.maxAmmo;  // no ammunition box to fetch on the way
  RobotAhead(20.0f);
  const glm::vec3 stand = robot.transform().position();
  kit::FpsPlayer& player = *gm().player;
  int steps = 0, across = 0;  // frames the bot moved within the robot's reach, and of those across
  // Hit points lost in `seconds` with the robot held where it stands; the bot plays or not.
  auto lost = [&](bool botPlays, float seconds) {
    app::AutoplayPilot pilot;
    player.hitPoints = player.maxHitPoints;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      robot.transform().SetPosition(stand);
      const glm::vec3 was = player.transform().position();
      if (botPlays) pilot.Step(*engine::SceneManager::GetActiveScene());
      engine::Engine::RunFrames(1);
      glm::vec3 step = player.transform().position() - was, line = was - stand;
      step.y = line.y = 0.0f;
      if (glm::length(step) < 0.02f || glm::length(line) > 45.0f) continue;
      ++steps;
      across += std::abs(glm::dot(glm::normalize(step), glm::normalize(line))) < 0.7f;
    }
    app::AutoplayPilot::ReleaseAll();
    return player.maxHitPoints - player.hitPoints;
  };
  const glm::vec3 start = player.transform().position();
  const float standing = lost(false, 8.0f);
  ASSERT_GT(standing, 5.0f) << "the robot should hit a player who stands 20 m off";
  player.transform().SetPosition(start);
  const float weaving = lost(true, 8.0f);
  EXPECT_LT(weaving, standing * 0.5f) << "standing lost " << standing << ", the bot " << weaving;
  ASSERT_GT(steps, 60);
  EXPECT_GT(across, steps * 3 / 4) << across << " of " << steps << " steps went across the line";
}

// The game's last level, won: its won dialog offers no next level, so the bot knows the campaign
// is over (a run whose last level this is ends there) and presses nothing.
TEST_F(GamePlayTest, AutoplayThatWinsTheLastLevelSeesTheCampaignIsOver) {
  app::AutoplayPilot::ReleaseAll();
  input::VirtualInput::Reset();
  StartLevel(500, 1);
  app::AutoplayPilot pilot;
  const std::size_t loads = engine::SceneManager::loadHistory().size();
  for (int frame = 0; frame < 90 * 60 && pilot.outcome() == app::LevelOutcome::Playing; ++frame) {
    pilot.Step(*engine::SceneManager::GetActiveScene());
    engine::Engine::RunFrames(1);
  }
  ASSERT_EQ(pilot.outcome(), app::LevelOutcome::Won);
  for (int frame = 0; frame < 120; ++frame) {
    pilot.Step(*engine::SceneManager::GetActiveScene());
    engine::Engine::RunFrames(1);
  }
  EXPECT_TRUE(pilot.campaignOver());
  EXPECT_FALSE(pilot.leaving());
  EXPECT_EQ(engine::SceneManager::loadHistory().size(), loads);
  app::AutoplayPilot::ReleaseAll();
  input::VirtualInput::Reset();
}

// A hurt bot by a medikit that a solid crate hides from the aim: it cannot take it, so after a
// few seconds it leaves it for good instead of standing there for the rest of the level.
TEST_F(AutoplayWeaponChoice, AMedikitTheBotCannotTakeIsLeftAfterAWhile) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::Pickup* medikit = OneMedikit(scene);
  ASSERT_NE(medikit, nullptr);
  medikit->gameObject().SetActive(true);
  const glm::vec3 at = gm().player->transform().position() + glm::vec3(1.5f, 0.0f, 0.0f);
  medikit->transform().SetPosition(at + glm::vec3(0.0f, 0.3f, 0.0f));
  engine::GameObject* crate = scene.CreateObject("SealedCrate");
  crate->transform().SetPosition(at + glm::vec3(0.0f, 0.5f, 0.0f));
  crate->AddComponent<physics::BoxCollider>()->size = glm::vec3(1.2f);
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  RobotAhead(-60.0f);  // far behind, standing: nothing to shoot at for now
  gm().player->hitPoints = 30.0f;
  app::AutoplayPilot pilot;
  float nearest = 1e9f;
  for (int frame = 0; frame < 14 * 60; ++frame) {
    pilot.Step(scene);
    engine::Engine::RunFrames(1);
    if (frame > 12 * 60) nearest = std::min(nearest, glm::distance(gm().player->transform().position(), at));
  }
  EXPECT_FALSE(medikit->used());
  EXPECT_GT(nearest, 3.0f) << "the bot still stands by the medikit it cannot take";
}

// A lone hunter held up behind a wall 60 m off, beside a standing robot (the next to hunt): it
// never comes, so the bot, after waiting a while, walks round to it and kills it rather than
// keep the standing robot off for good.
TEST_F(AutoplayWeaponChoice, ALoneHunterThatStaysPutBehindCoverIsReachedAndKilled) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::FpsPlayer& player = *gm().player;
  glm::vec3 ahead = player.transform().forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const glm::vec3 side{ahead.z, 0.0f, -ahead.x};
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  auto ground = [&map](glm::vec3 p) { return glm::vec3(p.x, map.HeightAt(p.x, p.z), p.z); };
  const glm::vec3 start = player.transform().position();
  const glm::vec3 stand = ground(start + ahead * 60.0f);
  engine::GameObject* wall = scene.CreateObject("Wall");
  wall->transform().SetPosition(ground(start + ahead * 57.0f));
  wall->transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(ahead.x, ahead.z)), 0.0f});
  auto* shape = wall->AddComponent<physics::BoxCollider>();
  shape->size = {6.0f, 4.0f, 1.0f};
  shape->center = {0.0f, 2.0f, 0.0f};
  kit::Enemy& hunter = *Robots().front();
  hunter.huntPlayer = true;
  hunter.GetComponent<kit::RobotController>()->shotDamage = 0.0f;
  scene.Instantiate(kit::RobotPrefab(kit::RobotKind::Trooper()), ground(stand + side * 5.0f));
  gm().weapon->weapons[5].ammo = gm().weapon->weapons[5].maxAmmo;  // no ammunition box to fetch
  const engine::Ref<kit::Enemy> held(&hunter);  // a killed robot is soon taken from the scene
  auto down = [&held] { return !held || held->dead(); };
  app::AutoplayPilot pilot;
  for (int frame = 0; frame < 80 * 60 && !down(); ++frame) {
    held->transform().SetPosition(stand);
    pilot.Step(scene);
    engine::Engine::RunFrames(1);
  }
  EXPECT_TRUE(down()) << "the bot " << app::Describe(pilot.choice());
  EXPECT_EQ(pilot.stuckRestarts(), 0);
}

// A hurt bot with a medikit beside a barrel: while a hunting robot shoots at it, its misses
// could set the barrel off, so the bot keeps out of the blast and leaves the medikit; once
// nothing shoots at it, it takes the medikit.
TEST_F(AutoplayWeaponChoice, AMedikitBesideABarrelWaitsWhileRobotsShootAtTheBot) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::Pickup* medikit = OneMedikit(scene);
  ASSERT_NE(medikit, nullptr);
  const engine::Ref<kit::Pickup> left(medikit);  // a pickup taken is gone
  kit::FpsPlayer& player = *gm().player;
  const glm::vec3 start = player.transform().position();
  medikit->transform().SetPosition(start + glm::vec3(3.0f, 0.3f, 0.0f));
  engine::GameObject* barrel = scene.CreateObject("Barrel");
  barrel->transform().SetPosition(start + glm::vec3(4.2f, 0.0f, 0.0f));
  auto* shape = barrel->AddComponent<physics::BoxCollider>();
  shape->size = {0.8f, 1.3f, 0.8f};
  shape->center = {0.0f, 0.65f, 0.0f};
  auto* explosive = barrel->AddComponent<kit::ExplosiveObject>();
  explosive->hitPoints = 1e9f;  // it stands, so only where the bot goes counts
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  robot.huntPlayer = true;
  robot.GetComponent<kit::RobotController>()->shotDamage = 0.5f;
  gm().weapon->weapons[5].ammo = gm().weapon->weapons[5].maxAmmo;  // no ammunition box to fetch
  RobotAhead(-25.0f);
  const glm::vec3 stand = robot.transform().position();
  player.hitPoints = 30.0f;
  app::AutoplayPilot pilot;
  float nearest = 1e9f;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    robot.transform().SetPosition(stand);
    pilot.Step(scene);
    engine::Engine::RunFrames(1);
    const glm::vec3 at = player.transform().position();
    if (frame > 2 * 60)
      nearest = std::min(nearest, glm::length(glm::vec2(at.x - start.x - 4.2f, at.z - start.z)));
  }
  EXPECT_TRUE(left) << "fetched beside the barrel under fire";
  EXPECT_GT(nearest, explosive->blastRadius) << "stood within the barrel's blast under fire";
  robot.huntPlayer = false;  // it stands and shoots no more
  for (int frame = 0; frame < 20 * 60 && left; ++frame) {
    pilot.Step(scene);
    engine::Engine::RunFrames(1);
  }
  EXPECT_FALSE(left) << "the medikit was left with nothing shooting";
}

// A robot held the same distance ahead of the bot, with the battle rifle in hand. A hunter far
// off, where the rifle's cone is wider than the robot and nothing shoots at the bot, is not shot
// at: it walks in nearer. A standing robot 25 m off, where the cone in the sight is narrower than
// its head, takes every round in the head: the bot aims there and waits out each shot's kick.
TEST_F(AutoplayWeaponChoice, AFarHunterIsNotShotAtAndANearRobotTakesEveryRoundInTheHead) {
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  kit::Weapon& rifle = gm().weapon->weapons[5];
  rifle.ammo = rifle.maxAmmo;  // no ammunition box to fetch on the way
  kit::FpsPlayer& player = *gm().player;
  glm::vec3 ahead = player.transform().forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const float headshot = rifle.damage * 2.5f;
  struct Case {
    float metres;
    bool hunting;
    bool fires;
  };
  for (const Case c : {Case{85.0f, true, false}, Case{25.0f, false, true}}) {
    robot.huntPlayer = c.hunting;
    app::AutoplayPilot pilot;
    int fired = 0;
    float taken = 0.0f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      glm::vec3 stand = player.transform().position() + ahead * c.metres;
      stand.y = scenes::GameplayMap::Get().HeightAt(stand.x, stand.z);  // on the ground, as robots stand
      robot.transform().SetPosition(stand);
      const int magazine = rifle.bulletsLeft;
      const float hitPoints = robot.hitPoints;
      pilot.Step(*engine::SceneManager::GetActiveScene());
      engine::Engine::RunFrames(1);
      if (gm().weapon->currentWeapon() != 5) continue;  // still switching off the launcher
      fired += rifle.bulletsLeft < magazine;
      taken += hitPoints - robot.hitPoints;
    }
    app::AutoplayPilot::ReleaseAll();
    if (!c.fires) {
      EXPECT_EQ(fired, 0) << "rounds fired at a hunter " << c.metres << " m off";
      continue;
    }
    ASSERT_GT(fired, 10) << c.metres << " m";
    EXPECT_GE(taken / fired, 0.95f * headshot) << fired << " rounds at " << c.metres << " m took " << taken;
  }
}

// A level the bot loses keeps its trace: the level, how the bot fell, and the hits before it.
TEST_F(AutoplayWeaponChoice, ALostLevelLeavesItsTraceInTheReport) {
  kit::Enemy& robot = *Robots().front();
  robot.hitPoints = 1e6f;
  robot.huntPlayer = true;
  auto* gun = robot.GetComponent<kit::RobotController>();
  ASSERT_NE(gun, nullptr);
  gun->shotDamage = 30.0f;
  gun->spreadDegrees = 0.0f;
  RobotAhead(12.0f);
  app::AutoplayPilot pilot;
  for (int frame = 0; frame < 60 * 60 && pilot.outcome() == app::LevelOutcome::Playing; ++frame) {
    pilot.Step(*engine::SceneManager::GetActiveScene());
    engine::Engine::RunFrames(1);
  }
  ASSERT_EQ(pilot.outcome(), app::LevelOutcome::Lost);
  app::AutoplayReport report;
  report.losses.push_back(pilot.lostLevel());
  const auto json = nlohmann::json::parse(app::ToJson(report));
  ASSERT_EQ(json["losses"].size(), 1u);
  const auto& lost = json["losses"][0];
  EXPECT_EQ(lost["level"], 10);
  EXPECT_EQ(lost["fell"], "shot");
  EXPECT_EQ(lost["killed"], 0);
  EXPECT_EQ(lost["most_hunters"], 1);
  ASSERT_FALSE(lost["events"].empty());
  const auto& events = lost["events"];
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) {
    return e.template get<std::string>().find(" -> 0 HP, hunters 1") != std::string::npos;
  })) << events.dump();
}

// The bot has its rifle on a hunter 40 m ahead when a trooper steps up 6 m off at its side and
// shoots: the bot turns from the far one to the near one at once and kills it before it lands
// many rounds.
TEST_F(AutoplayWeaponChoice, AHunterSteppingUpCloseIsShotBeforeTheFarOneInTheSights) {
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  kit::FpsPlayer& player = *gm().player;
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  auto ground = [&map](glm::vec3 p) { return glm::vec3(p.x, map.HeightAt(p.x, p.z), p.z); };
  kit::Enemy& far = *Robots().front();
  far.hitPoints = 1e6f;
  far.huntPlayer = true;
  far.GetComponent<kit::RobotController>()->shotDamage = 0.0f;
  gm().weapon->weapons[5].ammo = gm().weapon->weapons[5].maxAmmo;  // no ammunition box to fetch
  RobotAhead(40.0f);
  const glm::vec3 farStand = far.transform().position();
  app::AutoplayPilot pilot;
  auto play = [&](auto&& hold) {
    far.transform().SetPosition(farStand);
    hold();
    pilot.Step(scene);
    engine::Engine::RunFrames(1);
  };
  for (int frame = 0; frame < 4 * 60; ++frame) play([] {});
  ASSERT_EQ(gm().weapon->currentWeapon(), 5) << "the battle rifle, on the far hunter";
  glm::vec3 ahead = far.transform().position() - player.transform().position();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const glm::vec3 side{ahead.z, 0.0f, -ahead.x};
  const glm::vec3 nearStand = ground(player.transform().position() + side * 6.0f);
  engine::GameObject* trooper = scene.Instantiate(kit::RobotPrefab(kit::RobotKind::Trooper()), nearStand);
  const engine::Ref<kit::Enemy> near(trooper->GetComponent<kit::Enemy>());
  ASSERT_TRUE(near);
  near->huntPlayer = true;
  auto* gun = trooper->GetComponent<kit::RobotController>();
  ASSERT_NE(gun, nullptr);
  gun->fireInterval = 0.25f;  // it shoots often, so each moment the bot waits costs hit points
  gun->shotDamage = 2.0f;
  player.hitPoints = player.maxHitPoints;
  auto down = [&near] { return !near || near->dead(); };
  int frames = 0;
  for (; frames < 6 * 60 && !down(); ++frames)
    play([&] {
      // It stays by the bot's side as the bot backs away.
      glm::vec3 at = player.transform().position() + side * 6.0f;
      near->transform().SetPosition(ground(at));
    });
  EXPECT_TRUE(down()) << "the bot " << app::Describe(pilot.choice());
  EXPECT_LT(frames, 3 * 60) << "frames to kill the near hunter";
  EXPECT_GT(player.hitPoints, player.maxHitPoints - 10.0f) << "hit points lost to the near hunter";
}
