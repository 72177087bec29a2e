/*
 * Build fills a scene in one pass: it makes the materials, themes them, lays out terrain and
 * props, places the player's camera, and then sets robots, rifle and a target crate relative to
 * that camera. Objects with a mesh go through Add, which also handles parenting. Most meshes and
 * the theme textures live in function-local statics, so they are made once per process and reused
 * by later builds, while the materials are made anew by each Build. Fire works on the muzzle flash
 * that Build created, so it has an effect after Build has run on the same scene.
 */
#pragma once
// A gameplay-like scene for the renderer's screenshots and benchmark: the map's terrain and
// props, a sun, robots standing in front of the player, the weapon in hand, smoke, sparks,
// bullet holes, and a theme (0 green, 1 snow, 2 desert) applied the way a level applies it:
// the sky is set and the shared ground, foliage and rock materials get the theme's textures.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Textures.h"
#include "scenes/GameplayMap.h"

namespace render_showcase {

using namespace render;

// The members refer to materials held elsewhere, which is why ApplyTheme can change their textures
// through a const Materials&. They start out unset, and Build fills in all of them before use.
struct Materials {
  MaterialRef ground, foliage, rock, bark, wood, metal, concrete, camo, robot;
};

// With a parent, `pos` and `yaw` are relative to it; without one they are in world space. A null
// mesh yields a bare transform with no renderer, which AddRobot uses as its root. The scale is
// uniform, so a caller that needs different sizes per axis sets the scale again on the returned
// object.
inline engine::GameObject* Add(engine::Scene& s, const char* name, const MeshRef& mesh,
                               const MaterialRef& mat, const glm::vec3& pos, float yaw = 0.0f,
                               float scale = 1.0f, engine::Transform* parent = nullptr) {
  engine::GameObject* o = s.CreateObject(name, parent);
  if (parent) {
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalEulerAngles({0, yaw, 0});
  } else {
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles({0, yaw, 0});
  }
  o->transform().SetLocalScale(glm::vec3(scale));
  if (mesh) o->AddComponent<MeshRenderer>(mesh, mat);
  return o;
}

/// A robot of jointed parts (eleven renderers), as the enemies are built.
inline void AddRobot(engine::Scene& s, const Materials& m, const glm::vec3& feet, float yaw) {
  using J = meshes::RobotJoints;
  // These are built when the first robot is added and shared by the robots after it, so more
  // robots cost objects but no more meshes.
  static const MeshRef head = meshes::Robot(meshes::RobotPart::Head),
                       torso = meshes::Robot(meshes::RobotPart::Torso),
                       pelvis = meshes::Robot(meshes::RobotPart::Pelvis),
                       upperArm = meshes::Robot(meshes::RobotPart::UpperArm),
                       lowerArm = meshes::Robot(meshes::RobotPart::LowerArm),
                       upperLeg = meshes::Robot(meshes::RobotPart::UpperLeg),
                       lowerLeg = meshes::Robot(meshes::RobotPart::LowerLeg);
  // The root has no mesh and stands at the feet, so one transform places and turns the whole
  // robot, and the joint heights below are measured from the ground.
  engine::GameObject* root = Add(s, "Robot", nullptr, nullptr, feet, yaw);
  engine::Transform* r = &root->transform();
  Add(s, "Pelvis", pelvis, m.robot, {0, J::kHip, 0}, 0, 1, r);
  Add(s, "Torso", torso, m.robot, {0, J::kHip, 0}, 0, 1, r);
  Add(s, "Head", head, m.robot, {0, J::kNeck, 0}, 0, 1, r);
  // `side` mirrors the limbs: it flips the x offset and the outward roll of the arm. Two passes of
  // four parts plus the three parts above make the eleven renderers.
  for (float side : {-1.0f, 1.0f}) {
    auto* upper =
        Add(s, "UpperArm", upperArm, m.robot, {side * J::kShoulderWidth, J::kShoulderHeight, 0}, 0, 1, r);
    upper->transform().SetLocalEulerAngles({-35, 0, side * 10});
    // The forearm is a child of the upper arm and starts at its lower end, so it follows the arm's
    // rotation and its own bend comes on top of that.
    auto* lower = Add(s, "LowerArm", lowerArm, m.robot, {0, -J::kUpperArm, 0}, 0, 1, &upper->transform());
    lower->transform().SetLocalEulerAngles({-40, 0, 0});
    auto* thigh = Add(s, "UpperLeg", upperLeg, m.robot, {side * J::kHipWidth, J::kHip - 0.05f, 0}, 0, 1, r);
    // The thighs pitch by -12 and +12 degrees, one forward and one back, and each lower leg
    // follows as a child of its thigh.
    thigh->transform().SetLocalEulerAngles({side * 12, 0, 0});
    Add(s, "LowerLeg", lowerLeg, m.robot, {0, -J::kUpperLeg, 0}, 0, 1, &thigh->transform());
  }
}

// Themes 1 and 2 are picked out by value and any other number falls through to green. The
// materials passed in must already exist, since they are written through. The skybox is global, so
// the last theme applied decides the sky, whichever scene is drawn.
inline void ApplyTheme(int theme, const Materials& m) {
  // The first call makes the textures and skies of all three themes, whichever one is asked for;
  // later calls just reassign references.
  static const TextureRef grass = textures::Grass(), snow = textures::Snow(), sand = textures::Sand();
  static const TextureRef green = textures::Foliage(textures::FoliageLook::Green),
                          snowy = textures::Foliage(textures::FoliageLook::Snowy),
                          dry = textures::Foliage(textures::FoliageLook::Dry);
  static const TextureRef rock = textures::Rock(), concrete = textures::Concrete();
  static const MaterialRef greenSky = MakeGreenSky(), snowSky = MakeSnowSky(), desertSky = MakeDesertSky();
  RenderSettings::skybox = theme == 2 ? desertSky : theme == 1 ? snowSky : greenSky;
  m.ground->mainTexture = theme == 2 ? sand : theme == 1 ? snow : grass;
  m.foliage->mainTexture = theme == 2 ? dry : theme == 1 ? snowy : green;
  // Rocks have no texture set of their own per theme: snow reuses the ground's snow and the desert
  // borrows the concrete.
  m.rock->mainTexture = theme == 1 ? snow : theme == 2 ? concrete : rock;
}

/// Builds the scene into `s` with `robots` robots spread 8 to 60 m in front of the player.
inline void Build(engine::Scene& s, int theme, int robots) {
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  Materials m;
  m.ground = MakeMaterial("Ground");
  m.ground->textureScale = glm::vec2(1.0f);
  m.foliage = MakeMaterial("Foliage");
  m.foliage->textureScale = glm::vec2(3.0f);
  m.rock = MakeMaterial("Rock");
  m.bark = MakeMaterial("Bark", ShaderKind::Lit, textures::Bark());
  m.wood = MakeMaterial("Crate", ShaderKind::Lit, textures::WoodCrate());
  m.metal = MakeMaterial("Metal", ShaderKind::Lit, textures::Metal());
  m.concrete = MakeMaterial("Concrete", ShaderKind::Lit, textures::Concrete());
  m.camo = MakeMaterial("Camouflage", ShaderKind::Lit, textures::Camouflage());
  m.robot = MakeMaterial("Robot", ShaderKind::Lit, textures::Metal(), {0.95f, 0.95f, 1.0f, 1.0f});
  // Ground, foliage and rock were made above without a texture, and this call supplies it. It has
  // to follow their creation, because it dereferences them.
  ApplyTheme(theme, m);

  // The last argument is the distance between samples. A side with N samples has N - 1 gaps, hence
  // the - 1: 5 samples over a width of 100 lie 25 apart, not 20. Without it the terrain would not
  // span the map's full extent, and props would no longer match the ground under them.
  const Heightmap ground = Heightmap::FromFunction(
      [&map](float x, float z) { return map.HeightAt(x, z); }, scenes::GameplayMap::kResolution,
      scenes::GameplayMap::kResolution,
      2.0f * scenes::GameplayMap::kHalfExtent / (scenes::GameplayMap::kResolution - 1));
  Add(s, "Terrain", meshes::Terrain(ground, 6.0f), m.ground, {0, 0, 0})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;

  engine::GameObject* sun = s.CreateObject("Sun");
  // The desert is lit from nearly the opposite side: a yaw of 150 against -35 is a turn of 185
  // degrees.
  sun->transform().SetEulerAngles({48, theme == 2 ? 150.0f : -35.0f, 0});
  sun->AddComponent<Light>();

  static const MeshRef trunk = meshes::TreeTrunk(), foliage = meshes::TreeFoliage(),
                       palm = meshes::PalmTrunk(), fronds = meshes::PalmFronds(),
                       rock = meshes::Rock(1.6f, 3), crate = meshes::Crate(1.4f), barrel = meshes::Barrel(),
                       box = meshes::Box(glm::vec3(1.0f));
  for (const scenes::Prop& p : map.props()) {
    switch (p.kind) {
      case scenes::PropKind::Tree:
        Add(s, "Trunk", trunk, m.bark, p.position, p.yawDegrees, p.scale);
        Add(s, "Foliage", foliage, m.foliage, p.position, p.yawDegrees, p.scale);
        break;
      case scenes::PropKind::PalmTree:
        Add(s, "Palm", palm, m.bark, p.position, p.yawDegrees, p.scale);
        Add(s, "Fronds", fronds, m.foliage, p.position, p.yawDegrees, p.scale);
        break;
      case scenes::PropKind::Rock:
        Add(s, "Rock", rock, m.rock, p.position, p.yawDegrees, p.scale);
        break;
      case scenes::PropKind::Crate:
        Add(s, "Crate", crate, m.wood, p.position, p.yawDegrees, p.scale);
        break;
      case scenes::PropKind::Barrel:
        // The barrel is added with the shared metal and then given a red material of its own, so
        // the tint does not reach the other objects that use `m.metal`.
        Add(s, "Barrel", barrel, m.metal, p.position, p.yawDegrees, p.scale)
            ->GetComponent<MeshRenderer>()
            ->material =
            MakeMaterial("RedBarrel", ShaderKind::Lit, textures::Metal(), {0.8f, 0.2f, 0.15f, 1});
        break;
      default: {
        // Walls, trucks, tents and towers: their collision box, in concrete or camouflage.
        const bool concrete = p.kind == scenes::PropKind::Wall || p.kind == scenes::PropKind::Tower;
        auto* o = Add(s, "Block", box, concrete ? m.concrete : m.camo,
                      p.position + glm::vec3(0, p.size.y * 0.5f, 0), p.yawDegrees);
        // This replaces the uniform scale that Add set, because a block has a separate size on
        // each axis. The mesh is a unit box, so the scale is the size itself.
        o->transform().SetLocalScale(p.size * p.scale);
      }
    }
  }

  // The player at the south edge of the jungle, looking north across it.
  const scenes::PlayArea& area = map.jungle();
  // The eye height is added to the ground height found at that spot, so the camera stays 1.7 above
  // the terrain however the map is shaped there.
  const glm::vec3 eye = map.OnGround(area.center.x - 4.0f, area.center.z - 30.0f) + glm::vec3(0, 1.7f, 0);
  engine::GameObject* player = s.CreateObject("PlayerCamera");
  // Camera::main() prefers the camera with this tag over one with greater depth.
  player->tag = "MainCamera";
  player->transform().SetPosition(eye);
  player->transform().SetEulerAngles({6, 8, 0});
  player->AddComponent<Camera>();

  for (int i = 0; i < robots; ++i) {
    // Robots stand in rows of six, 4.5 apart and centred on the view, so the first row spans
    // -11.25 to 11.25. Each further row is 6 farther away and shifted by 1.3, which keeps robots
    // from hiding exactly behind one another. Robot 7 is in the second row: across (1 - 2.5) * 4.5
    // + 1.3 = -5.45, ahead 16.
    const float across = (static_cast<float>(i % 6) - 2.5f) * 4.5f + static_cast<float>(i / 6) * 1.3f;
    const float ahead = 10.0f + static_cast<float>(i / 6) * 6.0f;
    // The camera is pitched, so its forward vector is flattened and brought back to length 1.
    // Otherwise `ahead` would cover less than its full distance over the ground.
    const glm::vec3 p =
        eye + player->transform().right() * across +
        glm::normalize(glm::vec3(player->transform().forward().x, 0, player->transform().forward().z)) *
            ahead;
    // 180 plus the player's own yaw of 8 turns a robot to face back along the view. The last term
    // adds 0 to 36 degrees in steps of 9 so that neighbours do not all stand alike.
    AddRobot(s, m, map.OnGround(p.x, p.z), 180.0f + 8.0f + static_cast<float>(i % 5) * 9.0f);
  }

  // The rifle in hand, its muzzle flash firing.
  engine::GameObject* gun = Add(s, "Rifle", meshes::Weapon(meshes::WeaponModel::Rifle),
                                MakeMaterial("Gun", ShaderKind::Lit, textures::Metal()),
                                {0.2f, -0.21f, 0.45f}, 0, 1, &player->transform());
  gun->layer = Camera::kViewModelLayer;
  gun->transform().SetLocalEulerAngles({2, -3, 0});
  // Fire finds this object by its name, so the two strings must stay the same. As a child of the
  // rifle it follows the view, and it gets the view-model layer set separately, being an object of
  // its own.
  engine::GameObject* flash = s.CreateObject("MuzzleFlash", &gun->transform());
  flash->layer = Camera::kViewModelLayer;
  flash->transform().SetLocalPosition(meshes::MuzzlePoint(meshes::WeaponModel::Rifle));
  flash->AddComponent<ParticleSystem>(ParticlePreset::MuzzleFlash);

  engine::GameObject* smoke = s.CreateObject("Smoke");
  smoke->transform().SetPosition(map.OnGround(area.center.x + 12.0f, area.center.z + 8.0f));
  smoke->transform().SetEulerAngles({-90, 0, 0});
  smoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);

  // The emitter hangs above and ahead of the player as a child, so it moves along with the view.
  // It is created for every theme and switched on just for snow.
  engine::GameObject* snowfall = s.CreateObject("SnowParticles", &player->transform());
  snowfall->transform().SetLocalPosition({0, 9, 12});
  snowfall->AddComponent<ParticleSystem>(ParticlePreset::Snow);
  snowfall->SetActive(theme == 1);

  // A crate just ahead with three bullet holes in the face toward the player.
  const glm::vec3 flat =
      glm::normalize(glm::vec3(player->transform().forward().x, 0, player->transform().forward().z));
  const glm::vec3 right = player->transform().right();
  const glm::vec3 at = eye + flat * 7.0f - right * 2.2f;
  const glm::vec3 cratePos = map.OnGround(at.x, at.z);
  // Taking the player's yaw turns one face square to `flat`, which the placing of the holes below
  // relies on.
  Add(s, "Crate", crate, m.wood, cratePos, player->transform().eulerAngles().y);
  // The crate is 1.4 wide, so going back 0.7 from its centre reaches the near face, and -flat is
  // that face's outward normal. The holes climb from left to right: heights 0.5, 0.75 and 1.0 at
  // offsets -0.3, 0 and 0.3.
  for (int i = 0; i < 3; ++i)
    Decal::Place(s, cratePos + glm::vec3(0, 0.5f + 0.25f * i, 0) - flat * 0.7f + right * (0.3f * i - 0.3f),
                 -flat, 0.16f);
}

/// A shot: the muzzle flashes (call just before drawing a frame to catch it).
inline void Fire(engine::Scene& s) {
  // A scene without the flash object is left alone. An object found by that name must carry a
  // ParticleSystem, as the one from Build does.
  if (engine::GameObject* flash = s.Find("MuzzleFlash")) flash->GetComponent<ParticleSystem>()->Play();
}

}  // namespace render_showcase
