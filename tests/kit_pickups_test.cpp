/*
 * Tests that pickups are found by the player's line of sight and give their contents when used.
 * Each scene puts small trigger boxes around a player standing at the origin. In the first two
 * tests, turning the view and running a frame updates what is aimed at, and only then does a use
 * press take it. The last test calls the pickup directly, with no aiming. Results are read from
 * the button hooks, the health display, hit points and ammunition reserves.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/kit/HealthDisplay.h"
#include "platform/kit/Pickup.h"

using namespace kittest;

namespace {

// The amounts and the weapon index are left for the caller to set on the returned pickup before
// frames run.
kit::Pickup* AddPickup(engine::Scene& scene, const char* name, glm::vec3 at, kit::PickupKind kind) {
  engine::GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<physics::BoxCollider>();
  box->size = glm::vec3(0.6f);
  box->isTrigger = true;
  auto* pickup = o->AddComponent<kit::Pickup>();
  pickup->kind = kind;
  return pickup;
}

}  // namespace

TEST(Kit, PickupButtonsFollowTheAimAndUseHidesThemFirst) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* display = scene.CreateObject("HealthUi")->AddComponent<kit::HealthDisplay>();
  // Straight ahead at eye height, 2 m out: health; to the right: a weapon; to the left: rounds.
  AddPickup(scene, "Medikit", {0, 1.65f, 2}, kit::PickupKind::Health)->healthAmount = 30;
  kit::Pickup* gun = AddPickup(scene, "Gun", {2, 1.65f, 0}, kit::PickupKind::Weapon);
  gun->weaponIndex = 4;
  gun->rounds = 20;
  AddPickup(scene, "Rounds", {-2, 1.65f, 0}, kit::PickupKind::Ammunition)->rounds = 15;
  std::vector<std::string> calls;
  auto& hooks = scene.System<kit::KitHooks>();
  // The hooks share one list, so the checks cover the order of the calls as well as their values.
  // They are set before the first frame so that the opening reports are recorded too.
  hooks.setPickUpButtonVisible = [&](bool v) { calls.push_back(v ? "pickup on" : "pickup off"); };
  hooks.setHealthButtonVisible = [&](bool v) { calls.push_back(v ? "health on" : "health off"); };
  hooks.showHealthIncreasedMsg = [&] { calls.push_back("health message"); };
  auto* look = p.object->GetComponent<kit::FpsLook>();
  // The press is held for exactly one frame and then cleared, so a later frame cannot take
  // something else.
  auto use = [&] {
    p.input->usePress = true;
    engine::Engine::RunFrames(1);
    p.input->usePress = false;
  };

  engine::Engine::RunFrames(3);
  // Three frames ran but only one pair of calls came: the buttons are reported when the aim
  // changes, not on every frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"pickup off", "health on"}));
  // Angle 0 looks along +z, 90 along +x at the gun and -90 along -x at the rounds; 180 faces
  // nothing, so both buttons go off.
  look->SetHorizontalAngle(90);
  engine::Engine::RunFrames(3);
  look->SetHorizontalAngle(180);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"pickup off", "health on", "pickup on", "health off",
                                             "pickup off", "health off"}));

  // Taken at full health: the message still shows.
  calls.clear();
  look->SetHorizontalAngle(0);
  engine::Engine::RunFrames(1);
  use();
  EXPECT_EQ(calls, (std::vector<std::string>{"pickup off", "health on", "health off", "health message"}));
  EXPECT_FLOAT_EQ(p.body->hitPoints, 100.0f);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(scene.Find("Medikit"), nullptr);

  p.body->ApplyDamage({50.0f, false});
  EXPECT_FLOAT_EQ(display->healthValue, 50.0f);
  calls.clear();
  look->SetHorizontalAngle(90);
  engine::Engine::RunFrames(1);
  use();
  // The first two calls come from aiming at the gun, the last from using it. The health button was
  // already off, so it is not reported again.
  EXPECT_EQ(calls, (std::vector<std::string>{"pickup on", "health off", "pickup off"}));
  EXPECT_TRUE(p.weapons->weapons[4].carried);
  // The gun's 20 rounds are added to the 180 this weapon already has in reserve.
  EXPECT_EQ(p.weapons->weapons[4].ammo, 180 + 20);

  calls.clear();
  look->SetHorizontalAngle(-90);
  engine::Engine::RunFrames(1);
  const int inHand = p.weapons->currentWeapon();  // still the pistol: the switch takes a moment
  const int reserve = p.weapons->current().ammo;
  use();
  // Rounds take the pick-up button too: on a touch screen it is the only way to take them.
  EXPECT_EQ(calls, (std::vector<std::string>{"pickup on", "health off", "pickup off"}));
  engine::Engine::RunFrames(40);  // the switch to the picked-up weapon has finished
  EXPECT_EQ(p.weapons->currentWeapon(), 4);
  // The 15 rounds went to the weapon in hand when they were taken, not to weapon 4, which was
  // still being switched to.
  EXPECT_EQ(p.weapons->weapons[inHand].ammo, reserve + 15);
}

TEST(Kit, APickupInsideAnotherTriggerIsStillTakenAndOneBehindAWallIsNot) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  // A wide trigger zone over the box, beginning between it and the player, as a blast set piece
  // lays over the ground.
  engine::GameObject* zone = scene.CreateObject("Zone");
  // The zone spans z from 2 to 7 and the rounds' box from 2.2 to 2.8, so a line from the eye
  // enters the zone first.
  zone->transform().SetPosition({0, 1.0f, 4.5f});
  auto* volume = zone->AddComponent<physics::BoxCollider>();
  volume->size = glm::vec3(10.0f, 4.0f, 5.0f);
  volume->isTrigger = true;
  kit::Pickup* rounds = AddPickup(scene, "Rounds", {0, 1.65f, 2.5f}, kit::PickupKind::Ammunition);
  rounds->rounds = 15;
  engine::GameObject* wall = scene.CreateObject("Wall");
  // The wall fills x from -1.1 to -0.9, between the eye and the hidden pickup at x = -2, and
  // unlike the zone it is solid.
  wall->transform().SetPosition({-1.0f, 1.65f, 0});
  wall->AddComponent<physics::BoxCollider>()->size = glm::vec3(0.2f, 2.0f, 2.0f);
  kit::Pickup* hidden = AddPickup(scene, "Hidden", {-2, 1.65f, 0}, kit::PickupKind::Health);
  auto* user = p.object->GetComponent<kit::PickupUser>();
  auto* look = p.object->GetComponent<kit::FpsLook>();

  engine::Engine::RunFrames(2);
  EXPECT_EQ(user->aimed(), rounds);
  const int reserve = p.weapons->current().ammo;
  p.input->usePress = true;
  engine::Engine::RunFrames(1);
  p.input->usePress = false;
  EXPECT_EQ(scene.Find("Rounds"), nullptr);  // taken, and gone at the end of the frame
  EXPECT_EQ(p.weapons->current().ammo, reserve + 15);

  look->SetHorizontalAngle(-90);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(user->aimed(), nullptr);
  EXPECT_FALSE(hidden->used());
}

TEST(Kit, HealthPickupHealsUpToTheMaximumAndFeedsTheDisplay) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* display = scene.CreateObject("HealthUi")->AddComponent<kit::HealthDisplay>();
  kit::Pickup* medikit = AddPickup(scene, "Medikit", {0, 1.65f, 2}, kit::PickupKind::Health);
  medikit->healthAmount = 50;
  engine::Engine::RunFrames(1);
  p.body->ApplyDamage({70.0f, false});
  medikit->Use(*p.body);
  // 100 - 70 + 50 = 80, which leaves room for 20 more, so a second heal would show in the check
  // below.
  EXPECT_FLOAT_EQ(p.body->hitPoints, 80.0f);
  EXPECT_FLOAT_EQ(display->healthValue, 80.0f);
  medikit->Use(*p.body);
  EXPECT_FLOAT_EQ(p.body->hitPoints, 80.0f) << "used once only";
}
