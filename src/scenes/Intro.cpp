// The intro, staged on the jungle side of the map: the ship glides in from far over the trees,
// the first camera watches it land, then the view cuts to the second camera over the robots,
// which glides to the player's robot before the level begins.
#include "scenes/Intro.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "level/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/BlackOutFade.h"
#include "presentation/CameraAnim.h"
#include "presentation/SpaceShipController.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"
#include "scenes/IntroSet.h"
#include "world/RobotPosition.h"

namespace scenes {
namespace {

namespace meshes = render::meshes;
using gameplay::Label;
using gameplay::Picture;
using gameplay::Place;
using gameplay::TextButton;

// BuildShip hands these to the controller in order, as helpText, helpText2 and helpText3. The
// lines on the panel are built empty, so the wording is set only here.
constexpr const char* kMissionTexts[3] = {
    "警报！敌方运输舰正在降落，机器人部队即将登陆。",
    "侦察确认：至少四台战斗机器人，火力强大，不要正面硬拼。",
    "拿起武器，消灭所有机器人！瞄准头部可以获得额外金币。",
};
constexpr float kShipGlideRate = 0.9f;     // per second: about 4 s from the horizon to touch-down
constexpr float kCameraGlideRate = 0.6f;   // per second: about 5 s from the robots to the player's robot
constexpr float kIntroCameraDepth = 5.0f;  // over the player's camera while the intro is on

// This is the mean radius. The two sines in ScorchMark push the rim out by at most 19 percent, to
// about 9.5 m.
constexpr float kScorchRadius = 8.0f;  // metres: the burnt ground under the ship

// The height of p is dropped and replaced by the terrain's, so a y offset in a mark passed through
// here has no effect.
glm::vec3 OnGround(const glm::vec3& p) { return GameplayMap::Get().OnGround(p.x, p.z); }

// Burnt ground draped over the terrain: darkest under the ship, fading out at a ragged rim.
render::MeshRef ScorchMark(const glm::vec3& centre) {
  // One centre vertex plus 8 rings of 40 gives 321 vertices.
  constexpr int kRings = 8, kSegments = 40;
  render::Mesh mark;
  mark.name = "ScorchMark";
  // Vertices are kept relative to centre, but the terrain has to be sampled in world space, so the
  // height is looked up there and centre.y taken off again. The object that wears this mesh must
  // therefore stand exactly at centre. The extra 0.04 m lifts the mark off the ground so the two
  // surfaces do not flicker through each other.
  auto add = [&](float x, float z, float alpha) {
    const glm::vec3 world = OnGround(centre + glm::vec3(x, 0.0f, z));
    mark.positions.push_back({x, world.y - centre.y + 0.04f, z});
    mark.normals.push_back({0.0f, 1.0f, 0.0f});
    mark.uvs.push_back({x / kScorchRadius, z / kScorchRadius});
    mark.colors.push_back({1.0f, 1.0f, 1.0f, alpha});
  };
  add(0.0f, 0.0f, 0.95f);
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 0; k < kSegments; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kSegments;
      // Both sines run a whole number of waves round the circle, 5 and 11, so the rim meets itself
      // without a step where the last segment joins the first.
      const float ragged = 1.0f + 0.12f * std::sin(a * 5.0f) + 0.07f * std::sin(a * 11.0f + 1.3f);
      const float r = kScorchRadius * ragged * static_cast<float>(ring) / kRings;
      const float t = static_cast<float>(ring) / kRings;
      // The cubic keeps the middle dark and drops late: halfway out, at ring 4, alpha is still
      // 0.95 * 0.875, about 0.83, and at ring 8 it is exactly 0, so the mesh edge cannot be seen.
      add(r * std::cos(a), r * std::sin(a), 0.95f * (1.0f - t * t * t));
    }
  // Index of segment k on a ring, counted from 1 because vertex 0 is the centre: at(2, 3) is 1 +
  // 40 + 3 = 44. The modulo closes the ring, so at(1, 40) is vertex 1 again, the same as at(1, 0).
  auto at = [](int ring, int k) {
    return static_cast<std::uint32_t>(1 + (ring - 1) * kSegments + k % kSegments);
  };
  // The innermost ring is a fan round vertex 0. Naming k + 1 before k makes the triangles face up,
  // like the normals; the other order would turn them towards the ground.
  for (int k = 0; k < kSegments; ++k) mark.indices.insert(mark.indices.end(), {0u, at(1, k + 1), at(1, k)});
  // Each pass joins a ring to the next one out with two triangles per segment, so it stops one
  // short of kRings.
  for (int ring = 1; ring < kRings; ++ring)
    for (int k = 0; k < kSegments; ++k)
      mark.indices.insert(mark.indices.end(), {at(ring, k), at(ring, k + 1), at(ring + 1, k + 1), at(ring, k),
                                               at(ring + 1, k + 1), at(ring + 1, k)});
  mark.RecalculateBounds();
  return std::make_shared<render::Mesh>(std::move(mark));
}

// The position is in world space even though the object gets a parent; parts that must follow
// their parent's frame, such as the rifle, use SetLocalPosition instead. Passing false for shown
// leaves the object built but inactive.
engine::GameObject* Child(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          const glm::vec3& position, bool shown = true) {
  engine::GameObject* o = scene.CreateObject(name, &parent.transform());
  o->transform().SetPosition(position);
  o->SetActive(shown);
  return o;
}

// Placed first and aimed second, since the direction of LookAt depends on where the camera stands.
// The intro's cameras share one depth, so which of them is shown is decided by which object is
// active.
engine::GameObject* Camera(engine::Scene& scene, engine::GameObject& root, const char* name,
                           const glm::vec3& at, const glm::vec3& lookAt, bool shown) {
  engine::GameObject* cam = Child(scene, root, name, at, shown);
  cam->transform().LookAt(lookAt);
  auto* lens = cam->AddComponent<render::Camera>();
  lens->depth = kIntroCameraDepth;
  lens->fieldOfView = 50.0f;
  return cam;
}

// The ship hovers gently while it glides and settles on its struts at the trigger "flag".
std::shared_ptr<anim::AnimatorController> ShipAnimations() {
  auto hover = std::make_shared<anim::Clip>();
  hover->name = "Hover";
  hover->length = 2.0f;
  // The sine is back at zero at every whole t, so the loop restarts without a jump. Only the Hull
  // child is moved, which leaves the ship's own transform free for the glide.
  hover->procedural = [](float t, anim::Pose& pose) {
    pose.SetPosition("Hull", {0.0f, 0.25f * std::sin(6.2831853f * t), 0.0f});
  };
  auto settle = std::make_shared<anim::Clip>();
  settle->name = "TouchDown";
  settle->length = 1.5f;
  settle->loop = false;
  settle->procedural = [](float t, anim::Pose& pose) {
    // An ease-out: k * (2 - k) is 0.75 at k = 0.5, so the hull is already 0.45 m down by then, and
    // 1 at the end, for the full 0.6 m. Clamping k holds it there for larger t; without that the
    // parabola would lift the hull again.
    const float k = std::min(1.0f, t);
    pose.SetPosition("Hull", {0.0f, -0.6f * k * (2.0f - k), 0.0f});
  };
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->name = "SpaceShip";
  controller->parameters = {{"flag", anim::ParameterType::Trigger}};
  anim::Layer base;
  base.name = "Base";
  base.states = {{"Hover", hover}, {"TouchDown", settle}};
  // There is no transition back, so a ship that has touched down does not return to hovering.
  base.transitions = {{"Hover", "TouchDown", {{"flag"}}}};
  controller->layers = {base};
  return controller;
}

// Creates the controller that runs the intro and fills in the ship's share of it. The robots,
// cameras, sound and texts are still unset on return; BuildRobots and BuildInterface supply them
// through the returned pointer.
SpaceShipController* BuildShip(engine::Scene& scene, engine::GameObject& root, const glm::vec3& land) {
  const render::MaterialRef hullLook =
      render::MakeMaterial("IntroShip", render::ShaderKind::Lit, nullptr, {0.55f, 0.58f, 0.62f, 1.0f});
  // The target lies 1.2 m above the ground, which leaves room for the 0.6 m the hull sinks in
  // TouchDown.
  engine::GameObject* landing = Child(scene, root, "LandingPoint", land + glm::vec3(0, 1.2f, 0));
  landing->transform().SetEulerAngles({0.0f, 25.0f, 0.0f});

  // With the default landing point (-70, 0, 20) the ship starts at (-90, 45, -90).
  engine::GameObject* ship = Child(scene, root, "SpaceShip", land + kShipFrom);
  ship->transform().SetEulerAngles({12.0f, 0.0f, 0.0f});  // nose down on the way in
  // The clips in ShipAnimations address this child by name, so "Hull" has to be spelled the same
  // in both places.
  engine::GameObject* hull = scene.CreateObject("Hull", &ship->transform());
  hull->AddComponent<render::MeshRenderer>(meshes::Spaceship(), hullLook);
  auto* animator = ship->AddComponent<anim::Animator>();
  animator->runtimeAnimatorController = ShipAnimations();

  auto* intro = ship->AddComponent<SpaceShipController>();
  intro->helpText = kMissionTexts[0];
  intro->helpText2 = kMissionTexts[1];
  intro->helpText3 = kMissionTexts[2];
  intro->shipAnim = animator;
  intro->trans1 = &landing->transform();
  intro->speed = kShipGlideRate;

  // The smoke and the burnt ground are built hidden and handed to the controller, so the site
  // looks untouched before the landing.
  engine::GameObject* smoke = Child(scene, root, "Smoke", land, false);
  smoke->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // rising
  auto* plume = smoke->AddComponent<render::ParticleSystem>(render::ParticlePreset::Smoke);
  plume->emitBoxSize = {10.0f, 0.5f, 10.0f};
  intro->smoke = smoke;

  // Stands at the same point that ScorchMark takes as its centre; moving one without the other
  // would lift the mark off the terrain or sink it.
  engine::GameObject* decals = Child(scene, root, "Decals", land, false);
  decals
      ->AddComponent<render::MeshRenderer>(
          ScorchMark(land), render::MakeMaterial("LandingMarks", render::ShaderKind::Transparent, nullptr,
                                                 {0.09f, 0.07f, 0.05f, 1.0f}))
      ->castShadows = false;
  intro->decals = decals;
  return intro;
}

// Adds the cast, both cameras and the servo sound to the controller made by BuildShip. Everyone in
// the cast starts hidden.
void BuildRobots(engine::Scene& scene, engine::GameObject& root, const glm::vec3& land,
                 SpaceShipController& intro) {
  const render::MaterialRef look =
      render::MakeMaterial("IntroRobot", render::ShaderKind::Lit, nullptr, {0.7f, 0.25f, 0.2f, 1.0f});
  for (const glm::vec3& mark : kRobotMarks) {
    // Each robot gets its own ground height, since the terrain under a mark need not be level with
    // the landing point.
    const glm::vec3 at = OnGround(land + mark);
    engine::GameObject* robot = Child(scene, root, "IntroRobot", at, false);
    robot->transform().SetEulerAngles({0.0f, 200.0f, 0.0f});  // facing the ship and the camera
    robot->AddComponent<render::MeshRenderer>(meshes::RobotWhole(), look);
    robot->AddComponent<RobotPosition>()->playerPos = at;
    intro.robots.push_back(robot);
  }

  // The player's robot, with its rifle, waiting for the camera.
  const glm::vec3 hero = OnGround(land + kHero);
  // An unturned, empty parent holds the robot and its rifle, so activating this one object brings
  // on the whole shot.
  engine::GameObject* shot = Child(scene, root, "PlayerRobotCutScene", hero, false);
  engine::GameObject* player = scene.CreateObject("PlayerRobot", &shot->transform());
  player->transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
  player->AddComponent<render::MeshRenderer>(
      meshes::RobotWhole(),
      render::MakeMaterial("PlayerRobot", render::ShaderKind::Lit, nullptr, {0.25f, 0.45f, 0.75f, 1.0f}));
  engine::GameObject* rifle = scene.CreateObject("Rifle", &player->transform());
  // Local to the robot, so the rifle follows its 200 degree turn.
  rifle->transform().SetLocalPosition({0.45f, 1.2f, 0.5f});
  rifle->AddComponent<render::MeshRenderer>(
      meshes::Weapon(meshes::WeaponModel::Rifle),
      render::MakeMaterial("PlayerRifle", render::ShaderKind::Lit, nullptr, {0.15f, 0.15f, 0.17f, 1.0f}));

  // Only this camera starts active. Its offsets count from the landing point, not from the terrain
  // below it: the default site puts it at (-98, 9, -14).
  intro.cam1 = Camera(scene, root, "Cam1", land + kCam1From, land + kCam1At, true);
  // The second camera starts off to the side, clear of the ship, and ends before the player's robot.
  intro.cam2 = Camera(scene, root, "Cam2", land + kCam2From, land + kCam2At, false);
  // The end of the second camera's glide, measured from the hero's ground height and aimed 1.3 m
  // up the robot. From the landing point that is (2.2, 21) in x and z, on ground that IntroSet
  // keeps clear.
  engine::GameObject* point = Child(scene, root, "CamPoint", hero + kCamPointFromHero);
  point->transform().LookAt(hero + glm::vec3(0, 1.3f, 0));
  auto* glide = intro.cam2->AddComponent<CameraAnim>();
  glide->spaceShip = &intro;
  glide->trans1 = &point->transform();
  glide->speed = kCameraGlideRate;
  glide->PlayerRobotCutScene = shot;

  auto* sound = Child(scene, root, "IntroAudio", land)->AddComponent<audio::AudioSource>();
  sound->clip = audio::Clips::Get("robot_servo");
  sound->loop = true;
  // Left disabled, so the looping servo is not heard while the scene is being put together.
  sound->SetEnabled(false);
  intro.audio = sound;
}

// Makes an empty line with its own click sound. playOnAwake is off so that showing the line does
// not click by itself.
ui::Text* MissionLine(engine::Scene& scene, engine::GameObject& panel, const char* name, bool shown) {
  ui::Text* line = Label(scene, panel, name, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1040.0f, 90.0f}}, "", 30);
  line->alignment = ui::TextAnchor::MiddleLeft;
  auto* click = line->gameObject().AddComponent<audio::AudioSource>();
  click->clip = audio::Clips::Get("typing_click");
  click->playOnAwake = false;
  line->gameObject().SetActive(shown);
  return line;
}

void BuildInterface(engine::Scene& scene, engine::GameObject& root, SpaceShipController& intro) {
  engine::GameObject* canvas = scene.CreateObject("IntroCanvas", &root.transform());
  canvas->AddComponent<ui::Canvas>()->sortOrder = 5;  // over the level's interface

  ui::Image* panel = Picture(scene, *canvas, "StartingHelpText",
                             {{0.5f, 0.0f}, {0.0f, 90.0f}, {1100.0f, 120.0f}}, {0.02f, 0.05f, 0.08f, 0.75f});
  intro.StartingHelpText = &panel->gameObject();
  intro.missionText = MissionLine(scene, panel->gameObject(), "MissionText", true);
  intro.missionText2 = MissionLine(scene, panel->gameObject(), "MissionText2", false);
  intro.missiontext3 = MissionLine(scene, panel->gameObject(), "MissionText3", false);
  // The panel is hidden while its first line stays active inside it, so showing the panel brings
  // up line one alone; the other two have to be activated separately.
  panel->gameObject().SetActive(false);

  // The lambda refers to the controller itself, not to this function's parameter, so it stays
  // valid after the return. The button and the controller live under the same root.
  ui::Button* skip =
      TextButton(scene, *canvas, "SkipButton", {{1.0f, 1.0f}, {-90.0f, -190.0f}, {140.0f, 56.0f}}, "跳过",
                 [&intro] { intro.SkipButtonPressed(); });
  // The keyboard and a pad reach 跳过 too: it holds the focus, and Escape or B press it. While the
  // intro has the screen, the keys the interface takes stay out of the level.
  auto* focus = canvas->AddComponent<ui::FocusScope>();
  focus->PreferFocus({skip});
  focus->cancelButton = skip;
}

}  // namespace

// More than a query: each call puts a new SaveData in the global instance and loads the record
// into it, so do not hold on to the previous instance across a call. A saved level of 2 or more
// gives false.
bool IntroDue() {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  return SaveData::Instance->Level <= 1;
}

engine::GameObject* BuildIntro(engine::Scene& scene, const IntroLinks& links) {
  engine::GameObject* root = scene.CreateObject("StartingAnimation");
  // The ship comes first because its controller is what the next two calls fill in.
  SpaceShipController* intro = BuildShip(scene, *root, links.landingPoint);
  intro->gManager = links.gm;
  BuildRobots(scene, *root, links.landingPoint, *intro);
  BuildInterface(scene, *root, *intro);

  // Without a level controller the intro is still built, but nothing is linked to a black-out. The
  // check for an existing BlackOutFade keeps a second one from being added to the same object.
  if (links.gm) {
    links.gm->StartingAnimation = root;
    if (links.gm->blackOut && !links.gm->blackOut->GetComponent<BlackOutFade>())
      links.gm->blackOut->AddComponent<BlackOutFade>();
  }
  // One switch for the whole tree, set once everything is wired. The level controller holds the
  // root even when it is hidden.
  root->SetActive(IntroDue());
  return root;
}

}  // namespace scenes
