#pragma once
// Collision shapes attached to objects: boxes, spheres, capsules and terrain heightfields. Each
// joins its scene's physics world while enabled and follows its object's transform.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"  // LayerMask

namespace physics {

class Rigidbody;
class PhysicsWorld;

/// A world-space axis-aligned box.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  /// Points on a face count as inside.
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace physics

namespace engine {

/// The common part of every collider. Shape fields are read when the collider joins the world
/// (the first physics step or query after it is enabled); call Refresh() after changing them later.
class Collider : public Component {
 public:
  /// Triggers report entries and never block movement or rays that skip triggers.
  bool isTrigger = false;
  /// A trigger notices only colliders on these layers; the rest are never tested against it.
  physics::LayerMask triggerLayers = physics::kAllLayers;
  /// Offset of the shape's centre from the object's origin, in local units.
  glm::vec3 center{0.0f};

  /// The rigid body on the same object, or nullptr for a static collider.
  physics::Rigidbody* attachedRigidbody() const;
  /// World-space axis-aligned bounding box of the shape as its transform stands now.
  physics::Bounds bounds() const;
  /// Rebuilds the collision shape from the fields.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// The shape's own box in local units, before `center` is added.
  virtual physics::Bounds LocalShapeBounds() const = 0;

 private:
  friend class physics::PhysicsWorld;
  int worldSlot_ = -1;  // entry in the physics world while enrolled
};

}  // namespace engine

namespace physics {

class BoxCollider : public engine::Collider {
 public:
  /// Full edge lengths in local units.
  glm::vec3 size{1.0f};

 protected:
  Bounds LocalShapeBounds() const override { return {glm::vec3(0.0f), size * 0.5f}; }
};

class SphereCollider : public engine::Collider {
 public:
  float radius = 0.5f;

 protected:
  Bounds LocalShapeBounds() const override { return {glm::vec3(0.0f), glm::vec3(radius)}; }
};

/// An upright capsule (along local +Y): `height` is the full length including both caps.
class CapsuleCollider : public engine::Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  Bounds LocalShapeBounds() const override;
};

/// A grid of heights over the local XZ square from the origin to (size.x, size.z).
class TerrainCollider : public engine::Collider {
 public:
  /// Samples along X and along Z (at least 2 each).
  int samplesX = 2;
  int samplesZ = 2;
  /// Width, highest height and depth of the terrain, in metres.
  glm::vec3 size{100.0f, 10.0f, 100.0f};
  /// Row-major (Z rows of X samples) heights from 0 to 1, scaled by size.y; missing samples are 0.
  std::vector<float> heights;

  /// Height of the surface in world units at a world XZ point, or the terrain's base outside it.
  float SampleHeight(float worldX, float worldZ) const;
  /// The sample at (x, z), clamped to the grid and to 0..1.
  float HeightAt(int x, int z) const;

 protected:
  Bounds LocalShapeBounds() const override;
};

}  // namespace physics
