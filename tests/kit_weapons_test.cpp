/*
 * Exercises the weapon inventory, its rockets, explosive objects and the hand's weapon models.
 * firstWeapon and rocketPrefab are set before the first frame, because the starting weapon is
 * equipped in that frame; only then is current() read. Weapon changes run as a routine or from a
 * button press and need simulated time to finish, unless they are instant. Rounds are kept in two
 * counters, bulletsLeft in the magazine and ammo in reserve, and the reload cases check both, so
 * that none are gained or lost.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/ViewModelSwitcher.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using namespace kittest;

namespace {

// Runs the inventory's select routine the way the game's level controller and store do.
class Switcher : public engine::Component {
 public:
  kit::WeaponInventory* inventory = nullptr;
  // The routine runs up to its first wait inside this call: switching() is already true when
  // Select returns, and an instant change is complete without a frame.
  void Select(int index, bool instant = false) {
    StartCoroutine(inventory->SelectWeapon(index, false, instant));
  }
};

// Rounds to whole frames at 60 a second, so 0.3 s is 18 frames.
void RunSeconds(float seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

}  // namespace

TEST(Kit, FirstWeaponIsEquippedAtStartAndAnUnknownOneIsIgnored) {
  // 0 and 11 are the two ends of the valid range. An index outside it is reported and weapon 0 is
  // equipped, not the weapon 1 that an untouched inventory starts with.
  struct Case {
    int first;
    int equipped;
    bool warns;
  } cases[] = {{7, 7, false}, {0, 0, false}, {11, 11, false}, {42, 0, true}, {-3, 0, true}};
  for (const Case& c : cases) {
    engine::Scene& scene = FlatGround();
    Player p = AddPlayer(scene);
    p.weapons->firstWeapon = c.first;
    // Must exist before the frame below, since the warning is logged while the first weapon is
    // being equipped.
    engine::LogCapture log;
    engine::Engine::RunFrames(1);
    EXPECT_EQ(p.weapons->currentWeapon(), c.equipped) << c.first;
    EXPECT_TRUE(p.weapons->current().carried) << c.first;
    EXPECT_EQ(log.ContainsPrefix("Ignored first weapon"), c.warns) << c.first;
  }
}

TEST(Kit, SelectWeaponRoutineSwitchesAfterTheSwitchTime) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* switcher = scene.CreateObject("Level")->AddComponent<Switcher>();
  switcher->inventory = p.weapons;
  engine::Engine::RunFrames(1);
  ASSERT_EQ(p.weapons->currentWeapon(), 1);
  EXPECT_FALSE(p.weapons->weapons[4].carried);

  switcher->Select(4);
  EXPECT_TRUE(p.weapons->switching());
  EXPECT_FALSE(p.weapons->Fire()) << "no shot while switching";
  // The index changes partway through the routine, not when it starts: at 0.1 s the old weapon is
  // still in hand, and by 0.5 s in total the change is over.
  RunSeconds(0.1f);
  EXPECT_EQ(p.weapons->currentWeapon(), 1) << "still putting the old one away";
  RunSeconds(0.4f);
  EXPECT_EQ(p.weapons->currentWeapon(), 4);
  // Selecting a weapon also makes it carried; it was not before the call.
  EXPECT_TRUE(p.weapons->weapons[4].carried);
  EXPECT_FALSE(p.weapons->switching());

  switcher->Select(8, true);
  EXPECT_EQ(p.weapons->currentWeapon(), 8) << "instant";

  engine::LogCapture log;
  // 12 is one past the last index and -1 one before the first. Each is refused with one message,
  // and the half second that follows shows that no delayed change is pending.
  switcher->Select(12);
  switcher->Select(-1);
  RunSeconds(0.5f);
  EXPECT_EQ(p.weapons->currentWeapon(), 8);
  EXPECT_EQ(log.Count("Ignored weapon 12: weapon indices run from 0 to 11"), 1);
  EXPECT_EQ(log.Count("Ignored weapon -1: weapon indices run from 0 to 11"), 1);
}

TEST(Kit, MagazineAndReserveArithmeticWithReload) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  engine::Engine::RunFrames(1);
  // A reference into the inventory, so the counts set through it below are the ones that Fire and
  // Reload work on.
  kit::Weapon& pistol = p.weapons->current();
  ASSERT_EQ(pistol.magazineSize, 12);
  pistol.ammo = 60;
  for (int shot = 0; shot < 5; ++shot) {
    EXPECT_TRUE(p.weapons->Fire());
    RunSeconds(0.3f);  // slower than its rate of fire
  }
  EXPECT_EQ(pistol.bulletsLeft, 7);
  // Firing takes from the magazine only, 12 - 5 = 7; the reserve changes when a reload finishes.
  EXPECT_EQ(pistol.ammo, 60);

  p.input->reloadPress = true;
  engine::Engine::RunFrames(1);
  p.input->reloadPress = false;
  EXPECT_TRUE(p.weapons->reloading());
  EXPECT_FALSE(p.weapons->Fire());
  RunSeconds(pistol.reloadTime + 0.05f);
  EXPECT_FALSE(p.weapons->reloading());
  EXPECT_EQ(pistol.bulletsLeft, 12);
  // The reload tops up what is missing instead of swapping magazines: 12 - 7 = 5 rounds, so 60
  // becomes 55.
  EXPECT_EQ(pistol.ammo, 55);

  // A short reserve fills only part of the magazine; an empty magazine reloads by itself.
  pistol.bulletsLeft = 0;
  pistol.ammo = 3;
  // With an empty magazine Fire returns false but starts the reload, which then moves the smaller
  // of the 12 missing rounds and the 3 in reserve.
  EXPECT_FALSE(p.weapons->Fire());
  RunSeconds(pistol.reloadTime + 0.05f);
  EXPECT_EQ(pistol.bulletsLeft, 3);
  EXPECT_EQ(pistol.ammo, 0);
  // Full magazine, or nothing in reserve: no reload.
  p.weapons->Reload();
  // The magazine holds 3 of 12 here, so it is the empty reserve that prevents the reload.
  EXPECT_FALSE(p.weapons->reloading());
}

TEST(Kit, SwitchingWeaponsCancelsAReloadWithoutMovingRounds) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* switcher = scene.CreateObject("Level")->AddComponent<Switcher>();
  switcher->inventory = p.weapons;
  engine::Engine::RunFrames(1);
  kit::Weapon& pistol = p.weapons->current();
  pistol.bulletsLeft = 2;
  p.weapons->Reload();
  RunSeconds(0.3f);
  switcher->Select(7);
  // Long enough for the switch and for the abandoned reload to have run out. Had the reload still
  // completed, the counts would read 12 and 50 instead of 2 and 60.
  RunSeconds(2.0f);
  EXPECT_EQ(pistol.bulletsLeft, 2);
  EXPECT_EQ(pistol.ammo, 60);
  EXPECT_EQ(p.weapons->currentWeapon(), 7);
  EXPECT_FALSE(p.weapons->reloading());
}

TEST(Kit, FireButtonAutomaticAndSingleShotAndZoom) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  p.weapons->firstWeapon = 7;  // automatic, with a zoom
  engine::Engine::RunFrames(1);
  const int full = p.weapons->current().bulletsLeft;
  p.input->firePress = true;
  RunSeconds(0.5f);
  p.input->firePress = false;
  const int fired = full - p.weapons->current().bulletsLeft;
  // fireRate is in shots per second. The tolerance allows for whole shots and for where the first
  // and last fall within the half second.
  EXPECT_NEAR(fired, 0.5f * p.weapons->current().fireRate, 1.5f) << "held trigger keeps firing";

  p.input->zoomPress = true;
  engine::Engine::RunFrames(1);
  p.input->zoomPress = false;
  EXPECT_TRUE(p.weapons->zoomed());
  EXPECT_FLOAT_EQ(p.weapons->fieldOfView(), p.weapons->current().zoomFov);
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(p.weapons->zoomed()) << "a press toggles, it does not need holding";

  // The pistol fires once per press however long the button is held.
  p.weapons->weapons[1].carried = true;
  p.input->selectWeap1Press = true;
  engine::Engine::RunFrames(1);
  p.input->selectWeap1Press = false;
  // The switch has to finish before the trigger is pressed, because no shot is fired while
  // switching.
  RunSeconds(0.5f);
  ASSERT_EQ(p.weapons->currentWeapon(), 1);
  // Changing weapons also ends the zoom that was left on above.
  EXPECT_FALSE(p.weapons->zoomed());
  const int before = p.weapons->current().bulletsLeft;
  p.input->firePress = true;
  RunSeconds(1.0f);
  p.input->firePress = false;
  EXPECT_EQ(p.weapons->current().bulletsLeft, before - 1);
}

TEST(Kit, RocketFuseDetonatesItsExplosiveWithABlast) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  p.weapons->firstWeapon = kit::kRocketLauncher;
  std::vector<glm::vec3> blasts;
  scene.System<kit::KitHooks>().onExplosion = [&](const glm::vec3& at, float) { blasts.push_back(at); };
  engine::Engine::RunFrames(1);
  p.object->GetComponent<kit::FpsLook>()->SetPitch(-60.0f);  // into the open sky
  ASSERT_TRUE(p.weapons->Fire());
  EXPECT_EQ(p.weapons->current().bulletsLeft, 0);
  engine::Engine::RunFrames(2);
  ASSERT_NE(scene.Find("Rocket"), nullptr);
  // Together with the next wait this brackets the fuse: nothing has gone off about 2.5 s after the
  // shot, and one blast has by about 3.5 s.
  RunSeconds(2.5f);
  EXPECT_TRUE(blasts.empty());
  RunSeconds(1.0f);
  ASSERT_EQ(blasts.size(), 1u) << "went off once, when its fuse ran out";
  // A blast this high can only come from the fuse, not from striking the ground.
  EXPECT_GT(blasts[0].y, 80.0f);
  EXPECT_EQ(scene.Find("Rocket"), nullptr);
}

TEST(Kit, SuppliedRocketLeavesTheMuzzleAtSpeedWithTheWeaponsDamage) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  p.weapons->firstWeapon = kit::kRocketLauncher;
  // A prefab is a name and a function that fits out the new object. No blastDamage is set here, so
  // the value checked at the end has to come from the weapon.
  p.weapons->rocketPrefab = {"GameRocket", [](engine::GameObject& rocket) {
                               rocket.AddComponent<physics::Rigidbody>()->useGravity = false;
                               rocket.AddComponent<physics::SphereCollider>()->radius = 0.15f;
                               rocket.AddComponent<kit::ExplosiveObject>();
                             }};
  engine::Engine::RunFrames(1);
  p.object->GetComponent<kit::FpsLook>()->SetPitch(-60.0f);
  ASSERT_TRUE(p.weapons->Fire());
  // Looked up with no frame in between: Fire creates the rocket at once and has already set its
  // velocity and damage.
  engine::GameObject* rocket = scene.Find("GameRocket");
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(scene.Find("Rocket"), nullptr);  // not the kit's own
  EXPECT_NEAR(glm::length(rocket->GetComponent<physics::Rigidbody>()->velocity()), p.weapons->rocketSpeed,
              1e-3f);
  EXPECT_FLOAT_EQ(rocket->GetComponent<kit::ExplosiveObject>()->blastDamage,
                  p.weapons->weapons[kit::kRocketLauncher].damage);
}

TEST(Kit, RocketStrikingARobotKillsItAndTheBlastReachesItsNeighbours) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  p.weapons->firstWeapon = kit::kRocketLauncher;
  kit::Enemy* struck = AddRobot(scene, {0, 0, 20});
  kit::Enemy* near = AddRobot(scene, {2.5f, 0, 20});
  kit::Enemy* far = AddRobot(scene, {15, 0, 20});
  int deaths = 0;
  scene.System<kit::KitHooks>().onEnemyDeath = [&](kit::Enemy&) { ++deaths; };
  engine::Engine::RunFrames(1);
  // Slightly downward: from an eye height of 1.65, one degree drops about 0.35 over 20 m, so the
  // line meets the robot at a height of about 1.3.
  p.object->GetComponent<kit::FpsLook>()->SetPitch(1.0f);
  // The struck robot is removed during the second that follows, after which its plain pointer must
  // not be used; a Ref turns false instead.
  engine::Ref<kit::Enemy> struckRef(struck), farRef(far), nearRef(near);
  ASSERT_TRUE(p.weapons->Fire());
  RunSeconds(1.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(struckRef) << "the struck robot is gone";
  ASSERT_TRUE(nearRef);
  // 2.5 m from the strike the blast hurts but does not kill, which the single death confirms. At
  // 15 m the other robot is out of reach.
  EXPECT_LT(near->hitPoints, 100.0f);
  EXPECT_FLOAT_EQ(farRef->hitPoints, 100.0f);
}

TEST(Kit, ExplosiveGoesOffOnceChainsAndTruckDropsItsParts) {
  engine::Scene& scene = FlatGround();
  auto barrel = [&](const char* name, glm::vec3 at) {
    engine::GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<physics::BoxCollider>();
    return o->AddComponent<kit::ExplosiveObject>();
  };
  kit::ExplosiveObject* truck = barrel("Truck", {0, 0.5f, 0});
  truck->isGreenTruck = true;
  truck->destroyOnDetonate = false;
  // The parts are children of the truck and are created in order, so child i is part i when the
  // visible ones are checked below.
  for (int i = 0; i < 6; ++i) scene.CreateObject("Part" + std::to_string(i), &truck->transform());
  kit::ExplosiveObject* neighbour = barrel("Barrel", {4, 0.5f, 0});
  kit::ExplosiveObject* distant = barrel("Distant", {30, 0.5f, 0});
  kit::ExplosiveObject* bare = barrel("Bare Truck", {-60, 0.5f, 0});
  bare->isGreenTruck = true;  // no parts to hide
  int blasts = 0;
  scene.System<kit::KitHooks>().onExplosion = [&](const glm::vec3&, float) { ++blasts; };
  engine::Engine::RunFrames(1);

  // Leaves exactly 1 hit point, so the next 2 points of damage go past what remains.
  truck->ApplyDamage({truck->hitPoints - 1.0f, true});
  EXPECT_FALSE(truck->detonated()) << "damage within its hit points";
  truck->ApplyDamage({2.0f, true});
  EXPECT_TRUE(truck->detonated());
  // No frame has run since the damage, so the chain reaction happens inside the truck's own
  // ApplyDamage.
  EXPECT_TRUE(neighbour->detonated()) << "caught in the blast";
  EXPECT_FALSE(distant->detonated());
  // Detonation hides the four middle parts; the first and the last stay visible.
  const bool expected[6] = {true, false, false, false, false, true};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(truck->transform().GetChild(i)->gameObject().activeSelf(), expected[i]) << i;
  // Already detonated, so this adds no blast: the count stays at two, one for the truck and one
  // for the barrel.
  truck->ApplyDamage({1000.0f, true});
  EXPECT_EQ(blasts, 2);

  bare->ApplyDamage({1000.0f, false});
  EXPECT_TRUE(bare->detonated());
  engine::Engine::RunFrames(1);
  // The truck had destroyOnDetonate turned off, while the barrel kept the default and is gone a
  // frame later.
  EXPECT_NE(scene.Find("Truck"), nullptr) << "a truck stays as a wreck";
  EXPECT_EQ(scene.Find("Barrel"), nullptr);
}

namespace {

// Counts how often its object is switched off.
class DisableCounter : public engine::Component {
 public:
  int disables = 0;

 protected:
  void OnDisable() override { ++disables; }
};

}  // namespace

TEST(Kit, ViewModelSwitcherShowsOnlyTheModelOfTheWeaponInHand) {
  engine::Scene& scene = FlatGround();
  Player p = AddPlayer(scene);
  auto* switcher = scene.CreateObject("Level")->AddComponent<Switcher>();
  switcher->inventory = p.weapons;
  auto* hand = scene.CreateObject("Hand")->AddComponent<kit::ViewModelSwitcher>();
  hand->inventory = p.weapons;
  engine::GameObject* pistol = scene.CreateObject("Pistol");
  engine::GameObject* rifle = scene.CreateObject("Rifle");
  auto* rifleOff = rifle->AddComponent<DisableCounter>();
  // 0 has no model, 2 and 4 share one, and the list stops before 8.
  hand->models = {nullptr, pistol, rifle, nullptr, rifle};
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(pistol->activeSelf()) << "the first weapon is shown from the first frame";
  EXPECT_FALSE(rifle->activeSelf());

  switcher->Select(2, true);
  // The hand follows the inventory in its own frame, so even an instant selection needs one before
  // the models change.
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(pistol->activeSelf());
  EXPECT_TRUE(rifle->activeSelf());
  // Looking at activeSelf after the frame would miss a model switched off and on again within it;
  // the counter does not.
  const int disablesBefore = rifleOff->disables;
  switcher->Select(4, true);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(rifle->activeSelf());
  EXPECT_EQ(rifleOff->disables, disablesBefore) << "a shared model stays on across the switch";

  // Two ways of having no model: a null entry at 0, and an index past the end of the five-entry
  // list. Both must hide the previous model.
  for (int noModel : {0, 8}) {
    switcher->Select(noModel, true);
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(pistol->activeSelf()) << noModel;
    EXPECT_FALSE(rifle->activeSelf()) << noModel;
  }
}

TEST(Kit, ZoomNarrowsTheCameraAndLettingGoWidensItBack) {
  engine::Scene& scene = FlatGround();
  engine::GameObject* o = scene.CreateObject("Player");
  kit::BuildPlayer(*o);
  auto* lens = o->transform().Find("MainCamera")->gameObject().AddComponent<render::Camera>();
  auto* input = o->AddComponent<ScriptedInput>();
  auto* weapons = o->GetComponent<kit::WeaponInventory>();
  weapons->firstWeapon = 7;  // has a zoom
  engine::Engine::RunFrames(2);
  EXPECT_NEAR(lens->fieldOfView, weapons->defaultFov, 0.01f);

  input->zoomPress = true;
  engine::Engine::RunFrames(1);
  input->zoomPress = false;
  // fieldOfView() gives the zoomed value right after the press, but the lens is given half a
  // second to get there before it is compared.
  engine::Engine::RunFrames(30);
  EXPECT_NEAR(lens->fieldOfView, weapons->current().zoomFov, 0.1f);

  input->zoomPress = true;
  engine::Engine::RunFrames(1);
  input->zoomPress = false;
  engine::Engine::RunFrames(30);
  EXPECT_NEAR(lens->fieldOfView, weapons->defaultFov, 0.1f);
}
