#include "app/AutoplayPilot.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <string>

#include "app/AutoplayAim.h"
#include "app/AutoplayArea.h"
#include "app/AutoplayHome.h"
#include "app/AutoplayTargetOrder.h"
#include "app/AutoplayTrace.h"
#include "app/LevelFocus.h"
#include "level/GameManager.h"
#include "level_ui/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/Damage.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/Navigation.h"
#include "platform/kit/Pickup.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "scenes/GameplayMap.h"

namespace app {
namespace {

using input::VirtualInput;
// The bot's sticks and buttons are the touch screen's: a demo of its play replays them as touch.
constexpr input::Source kHand = input::Source::Touch;

// Frames to wait before pressing a dialog's button, as a player would take a moment to read.
constexpr int kReadFrames = 30;
// A level with no kill for this long (frames of play) is given up and restarted from the pause
// dialog: a robot the bot cannot reach must not hold the whole run.
constexpr int kGiveUpFrames = 90 * 60;
// Frames between two lines of the verbose log on where the robots stand while no robot is killed.
constexpr int kStandOffLogFrames = 10 * 60;
// Frames without a new typed character before the mission counts as typed out.
constexpr int kTypedOutFrames = 12;
// Below this many hit points the bot goes for a medikit when one is left and no robot is in its
// sights, and below the second at once, shooting on the way at any robot in view.
constexpr float kLowHealth = 60.0f;
constexpr float kDyingHealth = 45.0f;
// Metres from which the robots shoot (measured over the ground); their rounds pass the other
// robots, not the scenery.
constexpr float kRobotEngageDistance = 45.0f;
// The bot keeps every hunting robot at least this far off, where none of them can shoot it, and
// shoots them from there with a rifle in its sight.
constexpr float kSafeDistance = kRobotEngageDistance + 5.0f;
// Metres beyond the robots' reach within which the bot already weaves: a robot walks in faster
// than the bot notices it.
constexpr float kDodgeMargin = 3.0f;
const physics::LayerMask kRobotsRoundsStop = kit::AllBut(kit::kEnemyLayer) & kit::AllBut(kit::kPlayerLayer);
// With a weapon that reaches no farther than the robots' rifles, the bot backs away only from
// hunting robots nearer than this (a trooper fires from 14 m, and walks up no nearer).
constexpr float kCrowdDistance = 14.0f;
// A hunting robot behind cover nearer than this is backed away from as one in the open.
constexpr float kHiddenTooNear = 30.0f;
// Metres from which the bot shoots a standing robot.
constexpr float kIdleFightDistance = 25.0f;
// How much of the stick goes sideways around a target in sight that is within the robots' reach.
constexpr float kStrafe = 0.9f;
// A blast weapon fires when the aim rests within this many metres of the target's chest; a gun when
// its cone as it stands takes this share of what the planned aim takes per round.
constexpr float kTargetRadius = 0.15f;
constexpr float kOnTarget = 0.85f;
// Degrees of kick above which the trace says a gun off the target waits for its last kick to
// settle, not for the look to reach the target.
constexpr float kKickSettled = 0.05f;
// While nothing shoots at it, the bot fires at a robot within this many metres beyond the distance
// it fights it from, or farther where the robot falls to not many more rounds than from there.
constexpr float kNearEnough = 3.0f;
constexpr float kWorthFiring = 1.25f;
// Frames without a kill after which the bot fires at a far robot all the same: a hunter that has
// not walked in by then is held up where it stands.
constexpr int kHoldFireFrames = 10 * 60;
// A gun in hand gives way to another only if that one brings the robot down in clearly fewer rounds.
constexpr float kSwitchGain = 0.85f;
// Near enough to hit: the robots shoot from 45 m, a rifle in its sight hits far beyond.
constexpr float kFireRange = 40.0f;
constexpr float kZoomedFireRange = 90.0f;
// Frames the target out of view still counts as in view when the bot picks whom to fight.
constexpr int kSightMemoryFrames = 30;
// Degrees a point may move across the view in a frame and still be led: beyond it the aim has
// turned to a new point.
constexpr float kLeadLimit = 1.0f;
// Metres from a robot's middle to its side, a brute's with room to spare: a round passing nearer
// than this may strike it.
constexpr float kRobotHalfWidth = 0.9f;
// Frames without a kill after which the bot shoots although a stray round may strike a standing
// robot: long, as a standing robot killed hunts the bot for the rest of the level, and a hunter
// held up behind standing ones mostly walks clear of them well before.
constexpr int kStrayPatienceFrames = 45 * 60;
// Frames a standing robot may stay out of view before the bot tries another, and a hunting one
// before the bot walks up to it.
constexpr int kPassOverFrames = 25 * 60;
constexpr int kCloseInFrames = 15 * 60;
// Frames without a kill after which the bot stops pacing the fight: a hunter that has not come
// by then is held up where it stands, so the bot leaves its waiting spot for it and no longer
// keeps the next hunter off, which may stand on the way.
constexpr int kPacingFrames = 30 * 60;
// Metres from a pickup within which the bot turns to it to take it.
constexpr float kPickupReach = 3.0f;
// Frames the bot tries to take a pickup it stands by before it leaves it.
constexpr int kPickupPatienceFrames = 6 * 60;
// Frames between two plans of the bot's way to where it walks.
constexpr int kRouteFrames = 30;
// With fewer rounds than this left, the bot fetches ammunition.
constexpr int kLowAmmo = 20;
// Metres a blast weapon's shot must clear: the widest blast of the kit's weapons (a grenade's
// 7 m), so the bot's own blast never reaches it.
constexpr float kBlastClearance = 7.0f;
// Frames between presses of the weapon switch button: the next weapon is raised by then.
constexpr int kSwitchFrames = 8;

float YawOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

void ClickChild(engine::GameObject* dialog, std::string_view name) {
  if (!dialog) return;
  if (engine::Transform* child = dialog->transform().Find(name))
    if (auto* button = child->gameObject().GetComponent<ui::Button>()) button->Click();
}

engine::Transform* EyeOf(GameManager& gm) {
  return gm.player ? gm.player->transform().Find("MainCamera") : nullptr;
}

glm::vec3 ChestOf(kit::Enemy& enemy) {
  if (engine::Transform* body = enemy.transform().Find("Body")) return body->position();
  return enemy.transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Whether `robot`'s rounds would reach `eye`: they pass the other robots, not the scenery.
bool HasLineOfFire(engine::Scene& scene, kit::Enemy& robot, const glm::vec3& eye) {
  const glm::vec3 line = ChestOf(robot) - eye;
  const float length = glm::length(line);
  return length < 0.1f || !physics::Physics::Raycast(scene, eye, line / length, length, kRobotsRoundsStop);
}

// Whether a round fired from `eye` at `aim` with a spread of `spreadDegrees` could strike a
// standing robot other than `target` within `range` metres, in front of the target or behind it
// where a miss flies on. Each kill sends one more standing robot to hunt the bot, so a stray kill
// adds a hunter. Cover is not counted: a round that it would stop is not worth the sums.
bool StrayCouldStrikeStanding(engine::Scene& scene, const glm::vec3& eye, const glm::vec3& aim,
                              const kit::Enemy& target, float spreadDegrees, float range) {
  const glm::vec3 line = glm::normalize(aim - eye);
  const float cone = std::tan(glm::radians(spreadDegrees));
  for (kit::Enemy* robot : scene.FindObjectsOfType<kit::Enemy>()) {
    if (robot == &target || robot->dead() || robot->huntPlayer) continue;
    const glm::vec3 chest = ChestOf(*robot) - eye;
    const float along = glm::dot(chest, line);
    if (along <= 0.0f || along > range) continue;
    if (glm::length(chest - line * along) < along * cone + kRobotHalfWidth) return true;
  }
  return false;
}

// Whether a shot from `eye` toward `point` reaches `target`, or another robot in front of it,
// before anything else. Every robot killed sends one more standing robot to hunt the bot, so a
// shot at a hunting robot must not strike a standing one in front of it: the hunters' number
// stays where it is only while the bot kills hunters.
bool InSight(engine::Scene& scene, const glm::vec3& eye, const glm::vec3& point, const kit::Enemy& target) {
  const glm::vec3 toward = point - eye;
  const float distance = glm::length(toward);
  const auto hit = physics::Physics::Raycast(scene, eye, toward / distance, distance + 1.0f,
                                             kit::AllBut(kit::kPlayerLayer));
  const kit::Enemy* struck = hit ? hit->collider->gameObject().GetComponentInParent<kit::Enemy>() : nullptr;
  return struck && (struck == &target || (!struck->dead() && (struck->huntPlayer || !target.huntPlayer)));
}

int RoundsOf(const kit::Weapon& weapon) { return weapon.bulletsLeft + weapon.ammo; }

float FireRange(kit::WeaponInventory& inventory) {
  return inventory.zoomed() || inventory.current().zoomFov > 0.0f ? kZoomedFireRange : kFireRange;
}

// A gun's worth to the bot: its damage per second, and little of it without a sight, which the bot
// needs to shoot the hunting robots from beyond their reach.
float ReachingValue(const kit::Weapon& weapon) {
  return BotWeaponValue(weapon) * (weapon.zoomFov > 0.0f ? 1.0f : 0.3f);
}

// The weapon store's and the switch button's ownership: the stored "Weapon" keys.
bool Owned(int index) { return storage::PlayerPrefs::GetInt(PrefKeys::Weapon(index)) == 1; }

}  // namespace

bool IsBlastWeapon(const kit::Weapon& weapon) {
  return weapon.kind == kit::WeaponKind::Rocket || weapon.kind == kit::WeaponKind::Thrown;
}

bool IsGun(const kit::Weapon& weapon) { return weapon.kind == kit::WeaponKind::Bullet; }

float BotWeaponValue(const kit::Weapon& weapon) {
  if (weapon.kind != kit::WeaponKind::Bullet) return 0.0f;
  return weapon.damage * static_cast<float>(std::max(1, weapon.pellets)) * weapon.fireRate;
}

void AutoplayPilot::ReleaseAll() {
  for (const char* axis : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
    VirtualInput::SetAxis(axis, 0.0f, kHand);
  for (const char* button : {"Fire", "Reload", "Use", "Jump", "Zoom"})
    VirtualInput::ReleaseButton(button, kHand);
}

void AutoplayPilot::StartLevel(engine::Scene& scene) {
  scene_ = &scene;
  sceneLoads_ = engine::SceneManager::loadHistory().size();
  outcome_ = LevelOutcome::Playing;
  leaving_ = false;
  campaignOver_ = false;
  waitFrames_ = kReadFrames;
  stableFrames_ = 0;
  typedLength_ = 0;
  sidestepFrames_ = 0;
  checkFrames_ = 0;
  lastKills_ = 0;
  framesSinceKill_ = 0;
  switchWaitFrames_ = 0;
  threatened_ = false;
  explosives_.Start();
  route_.clear();
  routeFrames_ = 0;
  passedOver_.clear();
  home_.reset();
  givenUpPickups_.clear();
  tryingPickup_ = nullptr;
  tryingFrames_ = 0;
  currentTarget_.Reset();
  framesUnseen_ = 0;
  trace_.Start();
  ReleaseAll();
}

void AutoplayPilot::Step(engine::Scene& scene) {
  // A level loaded anew may reuse the memory of the one before it; the load count tells them apart.
  if (&scene != scene_ || engine::SceneManager::loadHistory().size() != sceneLoads_) StartLevel(scene);
  // The bot plays by the touch controls, so the level shows them (its pause and switch buttons
  // among them) as it does for a finger on the screen.
  input::InputScheme::Used(input::Device::Touch);
  GameManager* gm = GameManager::instance;
  UIManager* ui = UIManager::instance;
  if (!gm || !ui || leaving_) return;
  if (outcome_ == LevelOutcome::Playing) trace_.Frame(scene, *gm, choice_);
  if (HandleDialogs(*gm, *ui)) {
    ReleaseAll();
    return;
  }
  if (shopFirst && gm->pauseButton) {
    if (auto* pause = gm->pauseButton->GetComponent<ui::Button>()) pause->Click();
    return;
  }
  if (gm->enemiesKilled != lastKills_) {
    lastKills_ = gm->enemiesKilled;
    framesSinceKill_ = 0;
    passedOver_.clear();
  } else if (++framesSinceKill_ > kGiveUpFrames) {
    stuckLevels_.push_back(trace_.Lost(scene, *gm, GunsDry(*gm)));
    PauseRunningLevel();  // as Escape or the touch pause button would
    return;
  } else if (framesSinceKill_ % kStandOffLogFrames == 0) {
    LogStandOff(scene, *gm, framesSinceKill_ / 60);
    engine::Debug::Log("autoplay:   the bot " + Describe(choice_));
    trace_.StandOff(scene, *gm, framesSinceKill_ / 60, Describe(choice_));
  }
  if (gm->player && gm->player->hitPoints < lastHitPoints_) LogHit(scene, *gm);
  if (gm->player) lastHitPoints_ = gm->player->hitPoints;
  explosives_.Look(scene);
  Fight(scene, *gm);
}

bool AutoplayPilot::HandleDialogs(GameManager& gm, UIManager& ui) {
  if (Shown(ui.LoadingDialogue)) return true;
  if (Shown(ui.PauseDialogue)) {  // only shopping and the give-up above pause
    if (shopFirst) {
      ClickChild(ui.PauseDialogue, "MenuButton");
      shopFirst = false;
    } else {
      ClickChild(ui.PauseDialogue, "RestartButton");
      ++stuckRestarts_;
    }
    leaving_ = true;
    return true;
  }
  const bool won = Shown(ui.WinDialogue), lost = Shown(ui.LoseDialogue);
  if (won || lost) {
    if (outcome_ == LevelOutcome::Playing) {
      outcome_ = won ? LevelOutcome::Won : LevelOutcome::Lost;
      if (lost) lostLevel_ = trace_.Lost(*scene_, gm, GunsDry(gm));
      LogOutcome(gm);
    }
    // The last level's won dialog offers no next level: nothing is left to press.
    const engine::Transform* next = won ? ui.WinDialogue->transform().Find("NextButton") : nullptr;
    campaignOver_ = won && !(next && next->gameObject().activeInHierarchy());
    if (--waitFrames_ > 0) return true;
    if ((won && !pressNextLevel) || campaignOver_) return true;
    ClickChild(won ? ui.WinDialogue : ui.LoseDialogue, won ? "NextButton" : "RestartButton");
    leaving_ = true;
    return true;
  }
  if (Shown(gm.WeaponUnlockScreen)) {
    if (--waitFrames_ <= 0) {
      ClickChild(gm.WeaponUnlockScreen, "ClaimButton");
      waitFrames_ = kReadFrames;
    }
    return true;
  }
  // The newcomer's intro: skipped at once, as the briefing waits behind it.
  if (Shown(gm.StartingAnimation)) {
    ClickChild(gm.StartingAnimation, "IntroCanvas/SkipButton");
    return true;
  }
  if (Shown(gm.missionInstructionBox)) {
    const std::size_t typed = gm.missionText ? gm.missionText->text().size() : 0;
    stableFrames_ = typed == typedLength_ && typed > 0 ? stableFrames_ + 1 : 0;
    typedLength_ = typed;
    if (stableFrames_ >= kTypedOutFrames) {
      ClickChild(gm.missionInstructionBox, "CloseButton");
      waitFrames_ = kReadFrames;
    }
    return true;
  }
  if (Shown(ui.PauseDialogue)) {
    ClickChild(ui.PauseDialogue, "ResumeButton");
    return true;
  }
  return engine::Time::timeScale <= 0.0f;
}

void AutoplayPilot::LogOutcome(GameManager& gm) const {
  std::string line = std::string("autoplay: level ") + (outcome_ == LevelOutcome::Won ? "won" : "lost") +
                     ", killed " + std::to_string(gm.enemiesKilled) + " of " +
                     std::to_string(gm.enemiesKilled + gm.NoOfEnemies) + " in " +
                     std::to_string(static_cast<int>(engine::Time::time())) + " s, rounds left";
  if (gm.weapon)
    for (int i = 0; i < kit::kWeaponCount; ++i)
      if (Owned(i)) line += " " + std::to_string(i) + ":" + std::to_string(RoundsOf(gm.weapon->weapons[i]));
  const PickupsLeft left = PickupsLeftIn(*scene_);
  line += ", boxes left " + std::to_string(left.boxes) + ", medikits left " + std::to_string(left.medikits) +
          ", headshots " + std::to_string(gm.NoOfHeadShots) + ", rounds fired " +
          std::to_string(trace_.roundsFired());
  int hunting = 0, idle = 0;
  for (kit::Enemy* enemy : scene_->FindObjectsOfType<kit::Enemy>())
    if (!enemy->dead()) ++(enemy->huntPlayer ? hunting : idle);
  line += ", robots hunting " + std::to_string(hunting) + ", idle " + std::to_string(idle);
  engine::Debug::Log(line);
}

kit::Enemy* AutoplayPilot::ChooseTarget(engine::Scene& scene, const glm::vec3& eye) {
  kit::Enemy* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  away_ = glm::vec3(0.0f);
  threatened_ = false;
  float shooterDistance = std::numeric_limits<float>::max();
  inReach_ = false;
  bool nextHunterSeen = false, hunted = false;
  kit::Enemy* nextHunter = nullptr;
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>()) {
    if (enemy->dead()) continue;
    if (enemy->huntPlayer && !threatened_)
      threatened_ =
          glm::distance(ChestOf(*enemy), eye) < kRobotEngageDistance && HasLineOfFire(scene, *enemy, eye);
    // The bot weaves across the line of the nearest hunting robot within its reach, whether or
    // not cover seems to hide the bot from it: its rounds leave from its gun, not its chest.
    if (const float d = FlatDistance(enemy->transform().position(), eye);
        enemy->huntPlayer && d < kRobotEngageDistance + kDodgeMargin && d < shooterDistance) {
      shooterDistance = d;
      shooter_ = enemy->transform().position();
      inReach_ = true;
    }
    if (enemy->huntPlayer) {
      hunted = true;
      glm::vec3 from = eye - enemy->transform().position();
      from.y = 0.0f;
      const float distance = glm::length(from);
      // Only a robot with a line of fire can shoot: one behind cover is walked round, not away
      // from, unless it is so near that it shoots the moment it steps out (and is not the hunter
      // that has stayed out of view so long that the bot goes to it).
      if (distance < keepOff_ && distance > 0.01f &&
          ((distance < kHiddenTooNear &&
            !(enemy == currentTarget_.get() && framesUnseen_ > kCloseInFrames)) ||
           HasLineOfFire(scene, *enemy, eye)))
        away_ += from / distance * (keepOff_ - distance);
    }
    // Each kill sends the first standing robot, in the scene's order, to hunt the bot: while
    // robots hunt it, the bot keeps that one as far off as a hunter, so that the hunter each kill
    // brings starts beyond its rifle's reach, not beside the bot.
    if (!enemy->huntPlayer && !nextHunterSeen) {
      nextHunterSeen = true;
      nextHunter = enemy;
    }
    if (std::find(passedOver_.begin(), passedOver_.end(), enemy) != passedOver_.end()) continue;
    // While any robot hunts the bot, it fights hunters alone, so their number stays as it is. The
    // target stays in sight through a moment behind a post: flicking to another and back would
    // spend both turns.
    const bool current = enemy == currentTarget_.get();
    TargetView view;
    view.metres = glm::distance(eye, ChestOf(*enemy));
    view.hunting = enemy->huntPlayer;
    view.inSight = enemy->huntPlayer && ((current && framesUnseen_ < kSightMemoryFrames) ||
                                         InSight(scene, eye, ChestOf(*enemy), *enemy));
    view.current = current;
    if (const float score = TargetScore(view); score < bestScore) bestScore = score, best = enemy;
  }
  if (hunted && nextHunter && keepOff_ >= kSafeDistance && framesSinceKill_ < kPacingFrames) {
    glm::vec3 from = eye - nextHunter->transform().position();
    from.y = 0.0f;
    const float distance = glm::length(from);
    if (distance < keepOff_ && distance > 0.01f) away_ += from / distance * (keepOff_ - distance);
  }
  return best;
}

void AutoplayPilot::Fight(engine::Scene& scene, GameManager& gm) {
  engine::Transform* eye = EyeOf(gm);
  if (!eye || !gm.weapon) return;
  kit::WeaponInventory& inventory = *gm.weapon;
  if (inventory.current().bulletsLeft == 0 && inventory.current().ammo > 0 && !inventory.reloading())
    VirtualInput::PressButton("Reload", kHand);
  else
    VirtualInput::ReleaseButton("Reload", kHand);

  // Out of the robots' reach when the weapon in hand outranges them; only out of their crowd when
  // it does not.
  const float range = std::min(FireRange(inventory), inventory.current().range);
  keepOff_ = range > kSafeDistance + 5.0f ? kSafeDistance : kCrowdDistance;
  kit::Enemy* target = ChooseTarget(scene, eye->position());
  if (target != currentTarget_.get()) currentTarget_.Reset(target), framesUnseen_ = 0;
  const glm::vec3 at = gm.player->transform().position();
  const float reach = target ? glm::distance(eye->position(), ChestOf(*target)) : 0.0f;
  const kit::Weapon& weapon = inventory.current();
  // A gun is aimed where the robot falls to the fewest rounds, with the cone it fires in once in
  // its sight; a blast weapon at the chest, where the blast takes the whole robot.
  const RobotSilhouette silhouette = target ? SilhouetteOf(*target, eye->position()) : RobotSilhouette{};
  const float cone = ConeOf(weapon, weapon.zoomFov > 0.0f);
  const AimPlan plan =
      target && IsGun(weapon) ? PlanAim(silhouette, eye->position(), cone, weapon) : AimPlan{};
  const glm::vec3 aimAt = !target ? at : IsGun(weapon) ? plan.point : ChestOf(*target);
  // Standing robots in front of a hunting one stop the bot's rounds but not the hunter's: after
  // a while without a kill the bot shoots through them.
  const bool sight = target && (InSight(scene, eye->position(), aimAt, *target) ||
                                (framesSinceKill_ >= kStrayPatienceFrames && target->huntPlayer &&
                                 HasLineOfFire(scene, *target, eye->position())));
  framesUnseen_ = sight ? 0 : framesUnseen_ + 1;
  // A standing robot out of view this long is left for another for now: it may stand where the
  // bot finds neither a way nor a view. A hunting one is never left: killing standing robots
  // instead would send more to hunt.
  if (target && !target->huntPlayer && framesUnseen_ > kPassOverFrames) {
    passedOver_.push_back(target);
    framesUnseen_ = 0;
  }
  // A robot that shoots at the bot is shot back at whatever stands by; otherwise the bot waits
  // for a line on which no stray round can strike a standing robot, for a while.
  const bool strayRisk = sight && !threatened_ && framesSinceKill_ < kStrayPatienceFrames &&
                         StrayCouldStrikeStanding(scene, eye->position(), aimAt, *target, cone, range);
  // Far off, the cone is wide at the robot and most rounds miss: while nothing shoots at the bot,
  // it holds its fire until the robot is about as near as it will come (a hunter walks in to the
  // distance the bot keeps; the bot walks up to a standing one).
  const float fightDistance = target && target->huntPlayer ? keepOff_ : kIdleFightDistance;
  const bool worthFiring =
      !target || !IsGun(weapon) || threatened_ || reach <= fightDistance + kNearEnough ||
      framesSinceKill_ > kHoldFireFrames ||
      plan.rounds <=
          kWorthFiring *
              PlanAim(silhouette, eye->position(), ConeAtDistance(cone, reach, fightDistance), weapon).rounds;
  kit::Pickup* pickup = PickupToFetch(scene, gm, sight);
  choice_ = PilotChoice{};
  choice_.target = target != nullptr;
  choice_.hunter = target && target->huntPlayer;
  choice_.metres = static_cast<int>(reach);
  choice_.inSight = sight;
  if (!target && !pickup) {
    choice_.going = "goes home";
    VirtualInput::ReleaseButton("Fire", kHand);
    VirtualInput::ReleaseButton("Use", kHand);
    VirtualInput::SetAxis("Horizontal1", 0.0f, kHand);
    VirtualInput::SetAxis("Vertical1", 0.0f, kHand);
    Walk(gm, Home(), 1.0f, 0.0f, true);
    return;
  }
  const bool blastClose = target && BlastWouldReach(scene, gm, aimAt);
  const bool waitsAtHome = target && target->huntPlayer && keepOff_ >= kSafeDistance &&
                           FlatDistance(at, target->transform().position()) > kSafeDistance &&
                           framesUnseen_ <= kCloseInFrames && framesSinceKill_ < kPacingFrames;
  const bool armed = ChooseWeapon(scene, gm, blastClose, target ? &silhouette : nullptr, reach);
  // Where to go: a pickup first, then out of a blast's or the hunters' reach, then near enough to
  // the target to hit it, or round the cover that hides it.
  takingPickup_ = pickup && glm::distance(at, pickup->transform().position()) < kPickupReach + 1.0f;
  // A barrel or truck close by goes off when a stray round strikes it: out of its reach first
  // while a hunter can shoot at the bot, even on the way to a pickup, or while it stands by the
  // bot's own line of fire (the bot holds its fire until then). Otherwise the bot walks by one:
  // stepping off on the way to a hunter, it would never get there.
  const bool explosiveByTheLine = target && explosives_.ByTheLine(eye->position(), at, aimAt);
  const glm::vec3 offExplosives = explosives_.AwayFrom(at);
  const bool stepOff = glm::length(offExplosives) > 0.0f && (threatened_ || explosiveByTheLine);
  if (stepOff) {
    choice_.going = "steps off a barrel";
    Walk(gm, at + glm::normalize(offExplosives) * 4.0f, 0.0f, 0.0f);
  } else if (pickup) {
    choice_.going = pickup->kind == kit::PickupKind::Health ? "fetches a medikit" : "fetches ammunition";
    Walk(gm, pickup->transform().position(), 1.0f, 0.0f, true);
  } else if (glm::length(away_) > 0.0f) {
    // Hunting robots within reach of their rifles: out of it, still shooting, and along the
    // area's edge once it is at the bot's back.
    choice_.going = "backs away";
    Walk(gm, InsideArea(at + glm::normalize(away_) * 6.0f, kAreaMargin), 0.0f, sight ? 0.3f : 0.0f);
  } else if (waitsAtHome) {
    // A hunter still beyond its reach, and a sight that outranges it: the bot goes on to where
    // the most packs lie out of reach and lets the hunter walk into its sights there.
    choice_.going = "waits at home";
    Walk(gm, Home(), 1.0f, 0.0f, true);
  } else if (sight) {
    // In view and out of every hunter's reach: near enough to hit, and no nearer. A standing
    // robot shoots nobody, so the bot walks up closer to it, where the head is easier to hit.
    const float nearest = target->huntPlayer ? keepOff_ + 2.0f : kIdleFightDistance;
    const float keep =
        worthFiring
            ? std::max(std::min(FlatDistance(at, target->transform().position()), 0.9f * range), nearest)
            : nearest;
    choice_.going = "keeps its distance";
    Walk(gm, InsideArea(target->transform().position(), kAreaMargin), keep,
         keepOff_ < kSafeDistance || strayRisk ? kStrafe : 0.0f);
  } else {
    // Cover is in the way: head for a spot round it from where the robot can be seen. A hunting
    // robot that stays out of view that long has stopped behind its cover: the bot goes to it.
    if (--flankFrames_ <= 0 || flankTarget_.get() != target) {
      flank_ = target->huntPlayer && framesUnseen_ > kCloseInFrames ? target->transform().position()
                                                                    : FlankPoint(scene, gm, *target, range);
      flankTarget_.Reset(target);
      flankFrames_ = 30;
    }
    choice_.going =
        target->huntPlayer && framesUnseen_ > kCloseInFrames ? "walks up to it" : "goes round cover";
    Walk(gm, flank_, 0.5f, 0.0f, true);
  }
  // What to look at: the target while it can be shot, the pickup once the bot is beside it (the
  // look takes it). On the way to a pickup the bot keeps shooting at a robot in view.
  if (pickup && (!sight || glm::distance(at, pickup->transform().position()) < kPickupReach)) {
    choice_.holdsFire = "takes the pickup";
    VirtualInput::ReleaseButton("Fire", kHand);
    fireHeld_ = false;
    TakePickup(gm, *pickup);
    return;
  }
  VirtualInput::ReleaseButton("Use", kHand);
  const float error = Aim(gm, aimAt);
  // A rifle's sight narrows its spread to a quarter: zoomed in, the bot spends fewer rounds per
  // robot. The button toggles the zoom, so it is pressed for one frame at a time.
  const bool zoomWanted = sight && inventory.current().zoomFov > 0.0f && !inventory.zoomed() &&
                          !inventory.reloading() && !inventory.switching() && !zoomHeld_;
  if (zoomWanted)
    VirtualInput::PressButton("Zoom", kHand);
  else
    VirtualInput::ReleaseButton("Zoom", kHand);
  zoomHeld_ = zoomWanted;
  // A gun fires only while its cone, as it stands now (the sight up or not, the last kick settled
  // or not), takes nearly as much per round as the plan: an automatic gun goes off in taps and
  // short bursts. A blast weapon fires when the aim rests on the robot's chest.
  const bool onTarget =
      IsGun(weapon) ? plan.damage > 0.0f && DamagePerRound(silhouette, eye->position(), eye->forward(),
                                                           ConeOf(weapon, inventory.zoomed()),
                                                           weapon) >= kOnTarget * plan.damage
                    : error < glm::degrees(std::atan(kTargetRadius / std::max(reach, 1.0f)));
  // Off the target, the trace tells a kick still settling from a look that has not reached it.
  const auto* look = gm.player->GetComponent<kit::FpsLook>();
  const bool kickSettling = look && look->kick() > kKickSettled;
  // Semi-automatic weapons fire once per press, so the trigger goes down and up in turn.
  const bool blastHeld = blastClose && IsBlastWeapon(weapon);
  const bool shoot = (armed || !IsBlastWeapon(weapon)) && sight && !strayRisk && onTarget && worthFiring &&
                     !fireHeld_ && reach < range && !blastHeld && !explosiveByTheLine;
  choice_.holdsFire = shoot                             ? ""
                      : !sight                          ? "unseen"
                      : strayRisk                       ? "a stray round could strike a standing robot"
                      : !worthFiring                    ? "far"
                      : reach >= range                  ? "out of range"
                      : blastHeld                       ? "its blast would reach the bot"
                      : explosiveByTheLine              ? "a barrel by the line"
                      : !armed && IsBlastWeapon(weapon) ? "switching"
                      : !onTarget && kickSettling       ? "the last kick settles"
                      : !onTarget                       ? "aim not settled"
                                                        : "trigger up";
  if (shoot)
    VirtualInput::PressButton("Fire", kHand);
  else
    VirtualInput::ReleaseButton("Fire", kHand);
  fireHeld_ = shoot && !weapon.automatic;
}

kit::Pickup* AutoplayPilot::PickupToFetch(engine::Scene& scene, GameManager& gm, bool targetInSight) {
  // A refill is begun out of the robots' fire (or with every gun nearly dry) and, once begun, kept
  // to under fire: dropped and taken up again, it would send the bot from gun to gun.
  const int gun = GunToRefill(scene, gm);
  refill_ = gun >= 0 && (refill_ >= 0 || !threatened_ || GunsDry(gm)) ? gun : -1;
  // Hurt, the bot fetches a medikit while no robot is in its sights; nearly dead, at once.
  const float health = gm.player->hitPoints;
  if (health < kDyingHealth || (health < kLowHealth && !targetInSight))
    if (kit::Pickup* medikit = NearestPickup(scene, gm, kit::PickupKind::Health)) return medikit;
  // A box fills the gun in hand: out of the robots' fire, or under it once every gun is nearly
  // dry, the bot takes its best gun to a box whose rounds it holds in full.
  kit::WeaponInventory& inventory = *gm.weapon;
  if (refill_ >= 0 && refill_ == inventory.currentWeapon() && !inventory.switching())
    if (kit::Pickup* box = NearestPickup(scene, gm, kit::PickupKind::Ammunition)) return box;
  const kit::Weapon& inHand = inventory.current();
  // A weapon that holds few rounds in all (the rocket launcher) is low only when nearly empty, or
  // the bot would walk from box to box and never fight.
  const int lowAmmo = std::min(kLowAmmo, (inHand.magazineSize + inHand.maxAmmo) / 4);
  if ((!threatened_ || RoundsOf(inHand) == 0) && RoundsOf(inHand) < lowAmmo)
    return NearestPickup(scene, gm, kit::PickupKind::Ammunition);
  return nullptr;
}

bool AutoplayPilot::BlastWouldReach(engine::Scene& scene, GameManager& gm, const glm::vec3& target) const {
  const engine::Transform* eye = EyeOf(gm);
  if (!eye) return true;
  if (glm::distance(eye->position(), target) < kBlastClearance) return true;
  // The shot leaves along the aim; cover on the way, or the ground under a low aim, takes it.
  const auto struck = physics::Physics::Raycast(scene, eye->position(), eye->forward(), kBlastClearance,
                                                kit::AllBut(kit::kPlayerLayer));
  return struck.has_value();
}

bool AutoplayPilot::GunsDry(GameManager& gm) {
  for (int i = 0; i < static_cast<int>(gm.weaponsImages.size()) && i < kit::kWeaponCount; ++i) {
    const kit::Weapon& weapon = gm.weapon->weapons[i];
    if (Owned(i) && BotWeaponValue(weapon) > 0.0f && RoundsOf(weapon) >= kLowAmmo) return false;
  }
  return true;
}

int AutoplayPilot::GunToRefill(engine::Scene& scene, GameManager& gm) const {
  int boxRounds = 0;
  for (const kit::Pickup* pickup : scene.FindObjectsOfType<kit::Pickup>())
    if (Fetchable(*pickup) && pickup->kind == kit::PickupKind::Ammunition && pickup->weaponIndex < 0)
      boxRounds = std::max(boxRounds, pickup->rounds);
  if (boxRounds <= 0) return -1;
  int best = -1;
  float bestValue = 0.0f;
  for (int i = 0; i < static_cast<int>(gm.weaponsImages.size()) && i < kit::kWeaponCount; ++i) {
    const kit::Weapon& weapon = gm.weapon->weapons[i];
    if (!Owned(i) || ReachingValue(weapon) <= bestValue) continue;
    best = i;
    bestValue = ReachingValue(weapon);
  }
  if (best < 0) return -1;
  const kit::Weapon& gun = gm.weapon->weapons[best];
  return gun.ammo + boxRounds <= gun.maxAmmo ? best : -1;
}

bool AutoplayPilot::ChooseWeapon(engine::Scene& scene, GameManager& gm, bool blastClose,
                                 const RobotSilhouette* target, float distance) {
  kit::WeaponInventory& inventory = *gm.weapon;
  if (inventory.switching()) return false;
  // Level 1 keeps the weapon it hands out: its switch button changes nothing.
  if (storage::PlayerPrefs::GetInt(PrefKeys::kCurrentLevel) == 0) return true;
  if (inventory.reloading() || --switchWaitFrames_ > 0) return switchWaitFrames_ <= 0;
  if (refill_ >= 0) {
    // On the way to a box with the gun it fills.
    if (refill_ == inventory.currentWeapon()) return true;
    PressSwitch(scene);
    return false;
  }
  // A gun nearly out of rounds is worth little while another still has plenty. With a robot to
  // fight, a gun is worth the fewer rounds it takes to bring that robot down from here.
  auto worth = [&](const kit::Weapon& weapon) {
    const float scarce = RoundsOf(weapon) >= kLowAmmo ? 1.0f : 0.05f;
    if (!target) return ReachingValue(weapon) * scarce;
    if (!IsGun(weapon) || weapon.range < distance) return 0.0f;
    const float cone = ConeOf(weapon, weapon.zoomFov > 0.0f);
    const glm::vec3 eye = EyeOf(gm)->position();
    return scarce / PlanAim(*target, eye, cone, weapon).rounds;
  };
  int best = -1;
  float bestValue = 0.0f;
  for (int i = 0; i < static_cast<int>(gm.weaponsImages.size()) && i < kit::kWeaponCount; ++i) {
    const kit::Weapon& weapon = inventory.weapons[i];
    if (!Owned(i) || RoundsOf(weapon) <= 0 || worth(weapon) <= bestValue) continue;
    best = i;
    bestValue = worth(weapon);
  }
  // With no round left in any gun, a blast weapon with rounds is raised for a far, clear shot:
  // an empty gun in hand fires nothing at all.
  bool gunRounds = false;
  for (int i = 0; i < static_cast<int>(gm.weaponsImages.size()) && i < kit::kWeaponCount; ++i)
    gunRounds = gunRounds || (Owned(i) && IsGun(inventory.weapons[i]) && RoundsOf(inventory.weapons[i]) > 0);
  if (best < 0 && !blastClose && !gunRounds)
    for (int i = 0; i < static_cast<int>(gm.weaponsImages.size()) && i < kit::kWeaponCount && best < 0; ++i)
      if (Owned(i) && IsBlastWeapon(inventory.weapons[i]) && RoundsOf(inventory.weapons[i]) > 0) best = i;
  const kit::Weapon& inHand = inventory.current();
  // A blast weapon stays only while no gun has rounds, and then for far, clear shots; a gun stays
  // unless a better one is owned.
  const bool keep = IsBlastWeapon(inHand)
                        ? (best < 0 || bestValue <= 0.0f) && !blastClose && RoundsOf(inHand) > 0
                        : RoundsOf(inHand) > 0 && worth(inHand) >= kSwitchGain * bestValue;
  if (best < 0 || best == inventory.currentWeapon() || keep) return true;
  PressSwitch(scene);
  return false;
}

void AutoplayPilot::PressSwitch(engine::Scene& scene) {
  for (ui::Button* button : scene.FindObjectsOfType<ui::Button>())
    if (button->gameObject().name() == "SwitchWeaponButton") {
      button->Click();
      switchWaitFrames_ = kSwitchFrames;
      return;
    }
}

glm::vec3 AutoplayPilot::FlankPoint(engine::Scene& scene, GameManager& gm, kit::Enemy& target,
                                    float range) const {
  const glm::vec3 chest = ChestOf(target);
  const glm::vec3 from = gm.player->transform().position();
  const glm::vec3 eyeHeight{0.0f, 1.6f, 0.0f};
  glm::vec3 best = target.transform().position();
  float bestScore = std::numeric_limits<float>::max();
  // A hunting robot is looked at from out of its reach, a standing one from near.
  const float nearRing = target.huntPlayer ? keepOff_ + 5.0f : kIdleFightDistance;
  const float farRing =
      target.huntPlayer ? std::max(nearRing, std::min(0.85f * range, keepOff_ + 20.0f)) : 40.0f;
  for (float radius : {nearRing, farRing}) {
    for (int k = 0; k < 16; ++k) {
      const float a = glm::radians(22.5f * k);
      glm::vec3 spot = target.transform().position() + radius * glm::vec3(std::sin(a), 0.0f, std::cos(a));
      if (InsideArea(spot, kAreaMargin) != spot || explosives_.Reaches(spot)) continue;
      spot.y = scenes::GameplayMap::Get().HeightAt(spot.x, spot.z);
      // Where the bot stands has no view already, whatever the sums say.
      if (glm::distance(spot, from) < 1.5f || !InSight(scene, spot + eyeHeight, chest, target)) continue;
      // Prefer spots the bot can walk to in a straight line.
      const glm::vec3 way = spot - from;
      const float length = glm::length(way);
      const bool clear = length < 0.1f || !physics::Physics::Raycast(scene, from + eyeHeight, way / length,
                                                                     length, kit::AllBut(kit::kPlayerLayer));
      const float score = length + (clear ? 0.0f : 30.0f);
      if (score < bestScore) bestScore = score, best = spot;
    }
  }
  return best;
}

const glm::vec3& AutoplayPilot::Home() {
  if (!home_) home_ = HomeSpot(kSafeDistance, explosives_);
  return *home_;
}

kit::Pickup* AutoplayPilot::NearestPickup(engine::Scene& scene, GameManager& gm, kit::PickupKind kind) const {
  const glm::vec3 at = gm.player->transform().position();
  kit::Pickup* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (kit::Pickup* pickup : scene.FindObjectsOfType<kit::Pickup>()) {
    if (pickup->kind != kind || !Fetchable(*pickup)) continue;
    const float d = glm::distance(at, pickup->transform().position());
    if (d < nearestDistance) nearestDistance = d, nearest = pickup;
  }
  return nearest;
}

bool AutoplayPilot::Fetchable(const kit::Pickup& pickup) const {
  // The other area's pickups lie beyond the robots' ground, where the hunters lose the bot. One
  // by a barrel or truck waits while a hunter can shoot at the bot: its misses set it off.
  const glm::vec3 at = pickup.transform().position();
  return !pickup.used() && LevelArea().Contains(at) && !(threatened_ && explosives_.Reaches(at)) &&
         std::find(givenUpPickups_.begin(), givenUpPickups_.end(), &pickup) == givenUpPickups_.end();
}

void AutoplayPilot::TakePickup(GameManager& gm, kit::Pickup& pickup) {
  const float error = Aim(gm, pickup.transform().position());
  // A pickup the bot stands by this long and cannot take (something solid may hide it from the
  // aim) is left for good, so that it does not hold the bot, and the level, where it lies.
  if (glm::distance(gm.player->transform().position(), pickup.transform().position()) < kPickupReach) {
    tryingFrames_ = &pickup == tryingPickup_ ? tryingFrames_ + 1 : 0;
    tryingPickup_ = &pickup;
    if (tryingFrames_ > kPickupPatienceFrames) givenUpPickups_.push_back(&pickup);
  }
  // The health button shows while the crosshair rests on a medikit; ammunition shows none, so
  // the bot presses use once it stands by the box looking at it. Every other frame, since a
  // use is a press. (The kit shows the button; the touch layer around it may be hidden.)
  const bool onIt =
      pickup.kind == kit::PickupKind::Health
          ? gm.HealthButton && gm.HealthButton->activeSelf()
          : glm::distance(gm.player->transform().position(), pickup.transform().position()) < 2.2f &&
                error < 6.0f;
  if (onIt && !useHeld_)
    VirtualInput::PressButton("Use", kHand);
  else
    VirtualInput::ReleaseButton("Use", kHand);
  useHeld_ = onIt && !useHeld_;
}

void AutoplayPilot::Walk(GameManager& gm, const glm::vec3& goal, float keepDistance, float circle,
                         bool alongMesh) {
  engine::Transform& body = gm.player->transform();
  glm::vec3 toward = goal - body.position();
  toward.y = 0.0f;
  const float distance = glm::length(toward);
  // Around cover along the robots' own ground: head for the first corner of the way that is
  // not underfoot, the way planned again now and then or when the goal moves. (In a fight the
  // bot walks straight: circling a robot in sight needs no way round.)
  kit::Navigation* navigation = kit::NavigationOf(*scene_);
  if (alongMesh && navigation && distance > keepDistance) {
    if (--routeFrames_ <= 0 || glm::distance(goal, routeGoal_) > 1.0f) {
      route_ = navigation->Route(body.position(), goal);
      routeGoal_ = goal;
      routeFrames_ = kRouteFrames;
    }
    for (const glm::vec3& corner : route_) {
      const glm::vec3 leg{corner.x - body.position().x, 0.0f, corner.z - body.position().z};
      if (glm::length(leg) < 0.8f) continue;
      if (glm::distance(corner, route_.back()) > 0.1f) toward = glm::normalize(leg) * distance;
      break;
    }
  }
  // The way over the ground, then as the stick pushes it in the body's frame.
  glm::vec3 move{0.0f};
  if (distance > 0.01f) {
    const glm::vec3 ahead = toward / distance;
    const float push = std::clamp((distance - keepDistance) / 1.5f, -1.0f, 1.0f);
    move = ahead * push + glm::vec3(ahead.z, 0.0f, -ahead.x) * circle * sidestep_;
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
  }
  // Beside a pickup the bot stands still to take it: weaving would carry it off.
  if (inReach_ && !takingPickup_) move = dodge_.Bend(move, body.position(), shooter_);
  const glm::vec3 local = body.InverseTransformDirection(move);
  glm::vec2 stick{local.x, local.z};
  if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
  // Every second, check the bot went somewhere; if it pushed and did not, sidestep a while.
  if (++checkFrames_ >= 60) {
    const bool pushing = glm::length(stick) > 0.5f;
    if (pushing && glm::distance(lastCheck_, body.position()) < 0.5f) {
      sidestepFrames_ = 60;
      sidestep_ = -sidestep_;
      dodge_.TurnBack();
    }
    lastCheck_ = body.position();
    checkFrames_ = 0;
  }
  if (sidestepFrames_ > 0) {
    --sidestepFrames_;
    stick = {sidestep_, -0.3f};
  }
  VirtualInput::SetAxis("Horizontal", stick.x, kHand);
  VirtualInput::SetAxis("Vertical", stick.y, kHand);
}

float AutoplayPilot::Aim(GameManager& gm, const glm::vec3& point) {
  engine::Transform* eye = EyeOf(gm);
  const auto* look = gm.player->GetComponent<kit::FpsLook>();
  const float dt = engine::Time::deltaTime();
  if (!eye || !look || dt <= 0.0f) return 180.0f;
  const glm::vec3 toward = point - eye->position();
  const float flat = std::max(glm::length(glm::vec2(toward.x, toward.z)), 0.01f);
  const glm::vec2 bearing{YawOf(toward), glm::degrees(std::atan2(-toward.y, flat))};
  const float yawError = Wrap(bearing.x - look->horizontalAngle());
  const float pitchError = bearing.y - look->pitch();
  // How far the point moved across the view since the last frame, as the bot or the robot walks:
  // the look follows that much on top, so the aim does not trail a point on the move. A jump
  // is a new point, not a move.
  glm::vec2 drift{Wrap(bearing.x - bearing_.x), bearing.y - bearing_.y};
  if (glm::length(drift) > kLeadLimit) drift = glm::vec2(0.0f);
  bearing_ = bearing;
  // The look turns by stick x frame seconds x sensitivity x degrees per unit, and may act on the
  // stick a frame late; asking for half the error each frame settles without overshooting.
  const float perUnit = dt * look->sensitivity * look->degreesPerUnit;
  VirtualInput::SetAxis("Horizontal1", std::clamp((0.5f * yawError + drift.x) / perUnit, -1.0f, 1.0f), kHand);
  VirtualInput::SetAxis("Vertical1", std::clamp(-(0.5f * pitchError + drift.y) / perUnit, -1.0f, 1.0f),
                        kHand);
  // A shot's kick tilts the view up on top of the pitch and settles by itself: the look is not
  // turned against it, but the aim is off by it until it has settled.
  const float shownPitchError = pitchError + look->kick();
  return std::sqrt(yawError * yawError + shownPitchError * shownPitchError);
}

}  // namespace app
