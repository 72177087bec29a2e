// Robots and weapons, built from primitives and painted with vertex colours.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshFacing.h"
#include "platform/render/Meshes.h"

namespace render::meshes {
namespace {

const glm::vec4 kArmour{0.92f, 0.92f, 0.90f, 1.0f};
const glm::vec4 kJointGrey{0.35f, 0.36f, 0.38f, 1.0f};
const glm::vec4 kVisorRed{1.0f, 0.18f, 0.10f, 1.0f};
const glm::vec4 kGunMetal{0.34f, 0.35f, 0.38f, 1.0f};
const glm::vec4 kGunDark{0.18f, 0.18f, 0.20f, 1.0f};
const glm::vec4 kWood{0.45f, 0.28f, 0.14f, 1.0f};
const glm::vec4 kOlive{0.33f, 0.37f, 0.22f, 1.0f};

glm::mat4 At(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
  return glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
}

// A tube along +z (cylinders are made along y, so they are turned onto z).
glm::mat4 AlongZ(const glm::vec3& centre) { return At(centre, {90, 0, 0}); }

MeshRef Named(Mesh&& mesh, const char* name) {
  mesh.name = name;
  mesh.version = 1;
  return std::make_shared<Mesh>(std::move(mesh));
}

void AddBox(Mesh& m, const glm::vec3& size, const glm::mat4& at, const glm::vec4& color) {
  m.Append(*Box(size), at, color);
}

// How much of a robot to build: all of it; what its shadow shows (at some 6 cm a shadow texel the
// joint balls, antenna and chest plate fall inside the outline of the armour); what still shows
// beyond a few tens of metres; or, farther still where a pixel spans some 9 cm, the armour's
// blocks with each leg and the hips in one piece, without the neck and the power light.
enum class Detail { Full, Outline, Distant, Far };

// A robot, or one of its parts, as it is put together: the mesh, and the armour boxes it is made
// of as solids, so that the faces one box buries inside another can be left out.
struct RobotBuild {
  Mesh mesh;
  std::vector<SolidBox> solids;

  void AddBox(const glm::vec3& size, const glm::mat4& at, const glm::vec4& color) {
    mesh.Append(*Box(size), at, color);
    solids.push_back({glm::inverse(at), size * 0.5f});
  }
  void Add(const RobotBuild& part, const glm::mat4& at) {
    mesh.Append(part.mesh, at);
    const glm::mat4 back = glm::inverse(at);
    for (const SolidBox& solid : part.solids) solids.push_back({solid.toBox * back, solid.halfSize});
  }
};

void AddLimb(RobotBuild& b, float length, float width, const glm::vec4& color, Detail detail) {
  // Hangs from the joint: a joint ball, then a tapered armour box down -y.
  if (detail == Detail::Full) b.mesh.Append(*Sphere(width * 0.55f, 6, 4), glm::mat4(1.0f), kJointGrey);
  b.AddBox({width, length * 0.85f, width}, At({0, -length * 0.5f, 0}), color);
}

RobotBuild RobotPartAt(RobotPart part, Detail detail) {
  using J = RobotJoints;
  const bool full = detail == Detail::Full;
  const bool hands = detail == Detail::Full || detail == Detail::Outline;
  const bool far = detail == Detail::Far;
  RobotBuild b;
  switch (part) {
    case RobotPart::Head:
      if (!far) b.AddBox({0.07f, 0.06f, 0.07f}, At({0, 0.03f, 0}), kJointGrey);  // neck
      b.AddBox({0.30f, 0.26f, 0.28f}, At({0, 0.18f, 0}), kArmour);
      b.AddBox({0.24f, 0.06f, 0.02f}, At({0, 0.20f, 0.145f}), kVisorRed);
      if (full) b.AddBox({0.02f, 0.12f, 0.02f}, At({0.10f, 0.36f, -0.05f}), kJointGrey);  // antenna
      break;
    case RobotPart::Torso:
      // Origin at the hip; the chest widens toward the shoulders.
      if (!far) b.AddBox({0.34f, 0.22f, 0.24f}, At({0, 0.16f, 0}), kJointGrey);  // far: with the pelvis
      b.AddBox({0.52f, 0.34f, 0.30f}, At({0, 0.40f, 0}), kArmour);
      if (full) b.AddBox({0.30f, 0.16f, 0.04f}, At({0, 0.42f, 0.16f}), kJointGrey);  // chest plate
      if (!far) b.AddBox({0.14f, 0.06f, 0.02f}, At({0, 0.46f, 0.185f}), kVisorRed);  // power light
      b.AddBox({0.30f, 0.36f, 0.12f}, At({0, 0.40f, -0.20f}), kJointGrey);           // back pack
      break;
    case RobotPart::Pelvis:
      if (far)  // and the torso's lower block above it
        b.AddBox({0.36f, 0.34f, 0.24f}, At({0, 0.10f, 0}), kJointGrey);
      else
        b.AddBox({0.36f, 0.14f, 0.22f}, At({0, 0, 0}), kJointGrey);
      break;
    case RobotPart::UpperArm:
      AddLimb(b, J::kUpperArm, 0.13f, kArmour, detail);
      break;
    case RobotPart::LowerArm:
      AddLimb(b, J::kLowerArm, 0.11f, kArmour, detail);
      if (hands) b.AddBox({0.10f, 0.10f, 0.12f}, At({0, -J::kLowerArm - 0.02f, 0.02f}), kJointGrey);  // hand
      break;
    case RobotPart::UpperLeg:
      if (far) {  // the whole leg down to the foot, as the two limbs' armour spans it
        const float top = J::kUpperLeg * 0.075f, bottom = J::kUpperLeg + (J::kLowerLeg - 0.06f) * 0.925f;
        b.AddBox({0.15f, bottom - top, 0.15f}, At({0, -(top + bottom) * 0.5f, 0}), kArmour);
      } else {
        AddLimb(b, J::kUpperLeg, 0.16f, kArmour, detail);
      }
      break;
    case RobotPart::LowerLeg:
      if (!far) AddLimb(b, J::kLowerLeg - 0.06f, 0.14f, kArmour, detail);
      b.AddBox({0.16f, 0.07f, 0.26f}, At({0, -J::kLowerLeg + 0.035f, 0.05f}), kJointGrey);  // foot
      break;
  }
  return b;
}

MeshRef RobotAssembled(Detail detail) {
  using J = RobotJoints;
  RobotBuild b;
  b.Add(RobotPartAt(RobotPart::Pelvis, detail), At({0, J::kHip, 0}));
  b.Add(RobotPartAt(RobotPart::Torso, detail), At({0, J::kHip, 0}));
  b.Add(RobotPartAt(RobotPart::Head, detail), At({0, J::kNeck, 0}));
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder(side * J::kShoulderWidth, J::kShoulderHeight, 0);
    b.Add(RobotPartAt(RobotPart::UpperArm, detail), At(shoulder, {-10, 0, side * 8}));
    b.Add(RobotPartAt(RobotPart::LowerArm, detail),
          At(shoulder + glm::vec3(side * 0.04f, -J::kUpperArm, 0.04f), {-30, 0, 0}));
    const glm::vec3 hip(side * J::kHipWidth, J::kHip - 0.05f, 0);
    b.Add(RobotPartAt(RobotPart::UpperLeg, detail), At(hip));
    b.Add(RobotPartAt(RobotPart::LowerLeg, detail), At(hip - glm::vec3(0, J::kUpperLeg, 0)));
  }
  // Every robot is drawn whole, so what the parts bury in each other is never seen.
  b.mesh.DropBuried(b.solids);
  const char* names[] = {"Robot", "RobotOutline", "RobotDistant", "RobotFar"};
  return Named(std::move(b.mesh), names[static_cast<int>(detail)]);
}

}  // namespace

MeshRef Robot(RobotPart part) { return Named(std::move(RobotPartAt(part, Detail::Full).mesh), "RobotPart"); }

MeshRef RobotWhole() {
  MeshRef robot = RobotAssembled(Detail::Full);
  // Beyond this the joint balls, hands, antenna and chest plate are about a pixel across.
  robot->lod = RobotAssembled(Detail::Distant);
  robot->lodDistance = 35.0f;
  // The shadow map wants positions alone, and only the shape its texels can show.
  robot->shadowCaster = std::make_shared<Mesh>(RobotAssembled(Detail::Outline)->PositionsOnly());
  robot->lod->shadowCaster = std::make_shared<Mesh>(robot->lod->PositionsOnly());
  // Beyond this a robot stands under 20 pixels tall at the default quality and field of view.
  robot->lod->lod = RobotAssembled(Detail::Far);
  robot->lod->lodDistance = 45.0f;
  robot->lod->lod->shadowCaster = std::make_shared<Mesh>(robot->lod->lod->PositionsOnly());
  // Hundreds stand in view at once: each is drawn with only the faces turned towards the eye,
  // and casts its shadow from the faces turned to the sun (being closed, the rest lies behind).
  for (const MeshRef* step = &robot; *step; step = &(*step)->lod)
    for (Mesh* drawn : {step->get(), (*step)->shadowCaster.get()})
      drawn->facing = std::make_shared<MeshFacing>(*drawn);
  return robot;
}

MeshRef Weapon(WeaponModel model) {
  Mesh m;
  switch (model) {
    case WeaponModel::Pistol:
      AddBox(m, {0.035f, 0.11f, 0.05f}, At({0, -0.04f, -0.01f}, {-15, 0, 0}), kGunDark);  // grip
      AddBox(m, {0.04f, 0.045f, 0.19f}, At({0, 0.03f, 0.06f}), kGunMetal);                // slide
      m.Append(*Cylinder(0.009f, 0.03f, 8), AlongZ({0, 0.035f, 0.165f}), kGunDark);
      break;
    case WeaponModel::Rifle:
      AddBox(m, {0.04f, 0.10f, 0.05f}, At({0, -0.05f, 0}, {-20, 0, 0}), kGunDark);
      AddBox(m, {0.05f, 0.07f, 0.34f}, At({0, 0.02f, 0.10f}), kGunMetal);               // receiver
      AddBox(m, {0.045f, 0.14f, 0.05f}, At({0, -0.07f, 0.14f}, {12, 0, 0}), kGunDark);  // magazine
      AddBox(m, {0.04f, 0.06f, 0.22f}, At({0, 0.0f, -0.18f}), kGunDark);                // stock
      m.Append(*Cylinder(0.012f, 0.30f, 8), AlongZ({0, 0.03f, 0.42f}), kGunDark);
      AddBox(m, {0.02f, 0.03f, 0.10f}, At({0, 0.07f, 0.08f}), kGunDark);  // carry handle
      break;
    case WeaponModel::Shotgun:
      AddBox(m, {0.04f, 0.10f, 0.05f}, At({0, -0.05f, 0}, {-20, 0, 0}), kWood);
      AddBox(m, {0.05f, 0.06f, 0.20f}, At({0, 0.02f, 0.06f}), kGunMetal);
      AddBox(m, {0.045f, 0.07f, 0.26f}, At({0, -0.01f, -0.18f}, {-6, 0, 0}), kWood);  // stock
      m.Append(*Cylinder(0.018f, 0.50f, 10), AlongZ({0, 0.04f, 0.40f}), kGunDark);
      m.Append(*Cylinder(0.022f, 0.20f, 10), AlongZ({0, 0.005f, 0.34f}), kWood);  // pump
      break;
    case WeaponModel::Sniper:
      AddBox(m, {0.04f, 0.10f, 0.05f}, At({0, -0.05f, 0}, {-20, 0, 0}), kOlive);
      AddBox(m, {0.05f, 0.06f, 0.36f}, At({0, 0.02f, 0.10f}), kOlive);
      AddBox(m, {0.045f, 0.09f, 0.30f}, At({0, -0.01f, -0.22f}), kOlive);  // stock
      m.Append(*Cylinder(0.011f, 0.62f, 8), AlongZ({0, 0.03f, 0.58f}), kGunDark);
      m.Append(*Cylinder(0.028f, 0.26f, 10), AlongZ({0, 0.10f, 0.10f}), kGunDark);  // scope
      m.Append(*Cylinder(0.034f, 0.04f, 10), AlongZ({0, 0.10f, 0.24f}), kGunDark);
      break;
    case WeaponModel::Minigun:
      AddBox(m, {0.14f, 0.14f, 0.30f}, At({0, 0.0f, 0.0f}), kGunMetal);  // motor housing
      AddBox(m, {0.04f, 0.12f, 0.05f}, At({0, -0.12f, -0.02f}, {-10, 0, 0}), kGunDark);
      AddBox(m, {0.03f, 0.03f, 0.18f}, At({0, 0.11f, 0.0f}), kGunDark);               // top handle
      m.Append(*Cylinder(0.09f, 0.16f, 12), AlongZ({0.0f, -0.02f, -0.10f}), kOlive);  // drum
      break;
    case WeaponModel::SubmachineGun:  // stubby, a long straight magazine in front of the grip, a wire stock
      AddBox(m, {0.035f, 0.10f, 0.05f}, At({0, -0.05f, -0.02f}, {-15, 0, 0}), kGunDark);
      AddBox(m, {0.05f, 0.075f, 0.24f}, At({0, 0.02f, 0.07f}), kGunMetal);       // receiver
      AddBox(m, {0.035f, 0.22f, 0.04f}, At({0, -0.12f, 0.10f}), kGunDark);       // magazine
      AddBox(m, {0.012f, 0.012f, 0.20f}, At({0.018f, 0.0f, -0.14f}), kGunDark);  // wire stock
      AddBox(m, {0.012f, 0.012f, 0.20f}, At({-0.018f, 0.0f, -0.14f}), kGunDark);
      AddBox(m, {0.05f, 0.05f, 0.015f}, At({0, -0.01f, -0.24f}), kGunDark);  // butt plate
      m.Append(*Cylinder(0.016f, 0.10f, 8), AlongZ({0, 0.025f, 0.24f}), kGunDark);
      break;
    case WeaponModel::Carbine:  // a short rifle with a wooden handguard and a curved magazine
      AddBox(m, {0.04f, 0.10f, 0.05f}, At({0, -0.05f, 0}, {-20, 0, 0}), kWood);
      AddBox(m, {0.05f, 0.065f, 0.26f}, At({0, 0.02f, 0.07f}), kGunMetal);             // receiver
      AddBox(m, {0.05f, 0.06f, 0.18f}, At({0, 0.015f, 0.28f}), kWood);                 // handguard
      AddBox(m, {0.04f, 0.08f, 0.05f}, At({0, -0.05f, 0.12f}, {18, 0, 0}), kGunDark);  // magazine, curved
      AddBox(m, {0.04f, 0.07f, 0.05f}, At({0, -0.11f, 0.15f}, {35, 0, 0}), kGunDark);
      AddBox(m, {0.04f, 0.07f, 0.20f}, At({0, -0.01f, -0.16f}, {-5, 0, 0}), kWood);  // stock
      m.Append(*Cylinder(0.011f, 0.16f, 8), AlongZ({0, 0.03f, 0.44f}), kGunDark);
      break;
    case WeaponModel::RocketLauncher:
      m.Append(*Cylinder(0.07f, 1.0f, 14), AlongZ({0, 0.06f, 0.15f}), kOlive);
      m.Append(*Cylinder(0.085f, 0.10f, 14), AlongZ({0, 0.06f, 0.64f}), kGunDark);   // muzzle ring
      m.Append(*Cylinder(0.085f, 0.10f, 14), AlongZ({0, 0.06f, -0.34f}), kGunDark);  // exhaust
      AddBox(m, {0.04f, 0.12f, 0.05f}, At({0, -0.05f, 0}, {-10, 0, 0}), kGunDark);
      AddBox(m, {0.05f, 0.08f, 0.10f}, At({-0.09f, 0.12f, 0.10f}), kGunDark);  // sight
      break;
  }
  return Named(std::move(m), "Weapon");
}

MeshRef MinigunBarrels() {
  Mesh m;
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * i);
    m.Append(*Cylinder(0.012f, 0.50f, 6), AlongZ({std::cos(a) * 0.035f, std::sin(a) * 0.035f, 0.25f}),
             kGunDark);
  }
  m.Append(*Cylinder(0.05f, 0.03f, 12), AlongZ({0, 0, 0.06f}), kGunMetal);
  m.Append(*Cylinder(0.05f, 0.03f, 12), AlongZ({0, 0, 0.42f}), kGunMetal);
  return Named(std::move(m), "MinigunBarrels");
}

glm::vec3 MuzzlePoint(WeaponModel model) {
  switch (model) {
    case WeaponModel::Pistol:
      return {0, 0.035f, 0.19f};
    case WeaponModel::Rifle:
      return {0, 0.03f, 0.58f};
    case WeaponModel::Shotgun:
      return {0, 0.04f, 0.66f};
    case WeaponModel::Sniper:
      return {0, 0.03f, 0.90f};
    case WeaponModel::Minigun:
      return kMinigunBarrelMount + glm::vec3(0, 0, 0.52f);
    case WeaponModel::RocketLauncher:
      return {0, 0.06f, 0.70f};
    case WeaponModel::SubmachineGun:
      return {0, 0.025f, 0.29f};
    case WeaponModel::Carbine:
      return {0, 0.03f, 0.52f};
  }
  return {0, 0, 0};
}

}  // namespace render::meshes
