#pragma once
// The game's geometry, generated in code: primitives, the terrain, low-poly robots, weapons and
// the props of the outdoor map. Sizes are in metres. Primitives are centred on the origin;
// props and robot parts stand on or hang from their origin as each function says.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Heightmap.h"
#include "platform/render/Mesh.h"

namespace render::meshes {

// Primitives. UVs run 0..1 across each face (materials tile them with their texture scale).
MeshRef Box(const glm::vec3& size);
MeshRef Sphere(float radius, int segments = 16, int rings = 10);
/// Axis along y, centred; with caps.
MeshRef Cylinder(float radius, float height, int segments = 16);
/// Axis along y, centred; `height` includes the two half-spheres.
MeshRef Capsule(float radius, float height, int segments = 12);
/// Base at y = 0, tip at y = height; with a base cap.
MeshRef Cone(float radius, float height, int segments = 12);
/// Facing +y, `subdivisions` quads per side.
MeshRef Plane(float width, float depth, int subdivisions = 1);

/// The ground: one vertex per sample, UVs tiling once every `uvTileMetres`.
MeshRef Terrain(const Heightmap& heightmap, float uvTileMetres = 8.0f);
/// The same ground cut into square tiles of `tileCells` cells, so the renderer can skip the
/// tiles out of view (and out of the sun's shadow map).
std::vector<MeshRef> TerrainTiles(const Heightmap& heightmap, int tileCells = 16, float uvTileMetres = 8.0f);

// Robots, 1.9 m tall when assembled. Each part hangs from its joint at the origin (limbs extend
// down -y, the head sits on +y) so an animator turns it about that joint. Where the parts join,
// measured from the robot's feet:
struct RobotJoints {
  static constexpr float kHip = 0.95f;   // pelvis origin
  static constexpr float kNeck = 1.55f;  // head origin
  static constexpr float kShoulderHeight = 1.45f;
  static constexpr float kShoulderWidth = 0.30f;  // x offset of each shoulder
  static constexpr float kHipWidth = 0.13f;       // x offset of each leg
  static constexpr float kUpperArm = 0.32f;       // lengths
  static constexpr float kLowerArm = 0.30f;
  static constexpr float kUpperLeg = 0.45f;
  static constexpr float kLowerLeg = 0.45f;
};
enum class RobotPart { Head, Torso, Pelvis, UpperArm, LowerArm, UpperLeg, LowerLeg };
/// One part, painted with vertex colours (armour white so a material tints it; visor glows red).
MeshRef Robot(RobotPart part);
/// The whole robot standing on the origin, facing +z, as one mesh (distant robots, previews).
MeshRef RobotWhole();

// Weapons: grip at the origin, barrel along +z, about true size.
enum class WeaponModel { Pistol, Rifle, Shotgun, Sniper, Minigun, RocketLauncher, SubmachineGun, Carbine };
MeshRef Weapon(WeaponModel model);
/// The minigun's spinning barrel cluster; turns about +z, mounted at `MinigunBarrelMount`.
MeshRef MinigunBarrels();
inline constexpr glm::vec3 kMinigunBarrelMount{0.0f, 0.02f, 0.18f};
/// Where the muzzle flash sits on each weapon, in the weapon's space.
glm::vec3 MuzzlePoint(WeaponModel model);

// Props, standing on the origin. Trees come in two meshes so trunk and foliage take different
// materials (the theme swaps the foliage texture).
MeshRef TreeTrunk(float height = 6.0f);
MeshRef TreeFoliage(float height = 6.0f);
MeshRef PalmTrunk(float height = 7.0f);
MeshRef PalmFronds(float height = 7.0f);
/// A lumpy boulder about `size` across; `seed` varies the shape.
MeshRef Rock(float size = 1.5f, std::uint32_t seed = 1);
MeshRef Crate(float size = 1.0f);
MeshRef Barrel(float height = 1.2f);
/// The landing craft of the intro: about 14 m long, nose along +z.
MeshRef Spaceship();

}  // namespace render::meshes
