/*
 * Works out the world boxes of colliders and the heights of terrain, and ties each collider's
 * enabled state to its scene's physics world. The boxes and heights are computed from the current
 * fields and transform at each call, so they can run ahead of the collision shape until Refresh
 * rebuilds it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes overlap when their centres are no farther apart on each axis than their extents together.
// Touching counts: centres 2 apart with extents of 1 each meet.
bool Bounds::Intersects(const Bounds& other) const {
  const glm::vec3 d = glm::abs(center - other.center);
  const glm::vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  // The absolute value keeps the extents positive even if the corners come swapped.
  return {(min + max) * 0.5f, glm::abs(max - min) * 0.5f};
}

Bounds CapsuleCollider::LocalShapeBounds() const {
  const float r = std::max(0.0f, radius);
  // A capsule shorter than its two caps is bounded as a sphere: radius 0.5 and height 0.6 give a
  // half height of 0.5, not 0.3.
  return {glm::vec3(0.0f), glm::vec3(r, std::max(r, height * 0.5f), r)};
}

Bounds TerrainCollider::LocalShapeBounds() const {
  // Starts at the base, so a terrain without samples gets a flat box.
  float highest = 0.0f;
  for (float h : heights) highest = std::max(highest, std::clamp(h, 0.0f, 1.0f));
  const glm::vec3 hi(size.x, size.y * highest, size.z);
  return Bounds::FromMinMax(glm::vec3(0.0f), hi);
}

float TerrainCollider::HeightAt(int x, int z) const {
  const int nx = std::max(2, samplesX), nz = std::max(2, samplesZ);
  x = std::clamp(x, 0, nx - 1);
  z = std::clamp(z, 0, nz - 1);
  const size_t index = static_cast<size_t>(z) * static_cast<size_t>(nx) + static_cast<size_t>(x);
  return index < heights.size() ? std::clamp(heights[index], 0.0f, 1.0f) : 0.0f;
}

float TerrainCollider::SampleHeight(float worldX, float worldZ) const {
  const engine::Transform& t = transform();
  const glm::vec3 local = t.InverseTransformPoint({worldX, 0.0f, worldZ}) - center;
  const int nx = std::max(2, samplesX), nz = std::max(2, samplesZ);
  const float cellX = size.x / static_cast<float>(nx - 1), cellZ = size.z / static_cast<float>(nz - 1);
  // Written as a negated test so that NaN sizes end up here too, along with zero and negative
  // ones.
  if (!(cellX > 0.0f && cellZ > 0.0f)) return t.position().y;
  const float fx = std::clamp(local.x / cellX, 0.0f, static_cast<float>(nx - 1));
  const float fz = std::clamp(local.z / cellZ, 0.0f, static_cast<float>(nz - 1));
  // Stopping at the last cell keeps x0 + 1 on the grid: at the far edge of 5 samples fx is 4, so
  // x0 is 3 and u is 1.
  const int x0 = std::min(static_cast<int>(fx), nx - 2), z0 = std::min(static_cast<int>(fz), nz - 2);
  const float u = fx - static_cast<float>(x0), v = fz - static_cast<float>(z0);
  // The same two triangles per cell as the collision surface (split along x0,z0+1 - x0+1,z0).
  const float h00 = HeightAt(x0, z0), h10 = HeightAt(x0 + 1, z0);
  const float h01 = HeightAt(x0, z0 + 1), h11 = HeightAt(x0 + 1, z0 + 1);
  // Each half is a plane through three corners. With h00 = 0, h10 = 0.2, h01 = 0.4, u = 0.25 and v
  // = 0.5, the sum 0.75 picks the first and gives 0.05 + 0.2 = 0.25.
  const float h = (u + v <= 1.0f) ? h00 + (h10 - h00) * u + (h01 - h00) * v
                                  : h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
  return t.TransformPoint(center + glm::vec3(local.x, h * size.y, local.z)).y;
}

}  // namespace physics

namespace engine {

physics::Rigidbody* Collider::attachedRigidbody() const {
  physics::Rigidbody* body = GetComponent<physics::Rigidbody>();
  // An inactive or disabled body counts as none, so the collider is then treated as static.
  return (body && body->isActiveAndEnabled()) ? body : nullptr;
}

physics::Bounds Collider::bounds() const {
  const physics::Bounds local = LocalShapeBounds();
  const glm::mat4 m = transform().localToWorldMatrix();
  // The box's centre moves with the matrix; its extents grow by the absolute rotation-scale.
  const glm::vec3 c = glm::vec3(m * glm::vec4(center + local.center, 1.0f));
  const glm::mat3 basis(m);
  glm::vec3 e(0.0f);
  // Each column is one local axis in world space. A cube with extents of 1 turned 45 degrees about
  // Y gets 0.707 + 0.707 = 1.414 on x and z and stays 1 on y.
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(basis[axis]) * local.extents[axis];
  return {c, e};
}

void Collider::Refresh() {
  // A collider that is not enrolled has slot -1 and nothing to rebuild.
  if (worldSlot_ >= 0) scene().System<physics::PhysicsWorld>().Rebuild(*this);
}

void Collider::OnEnable() { scene().System<physics::PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  // The lookup can come back null, and then there is no world to leave.
  if (auto* world = scene().FindSystem<physics::PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
