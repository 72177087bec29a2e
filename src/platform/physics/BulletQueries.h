/*
 * Narrows Bullet's ray, sweep and contact tests to the colliders a caller asked for. Bullet calls
 * needsCollision for each broadphase candidate before the exact test, and every callback here
 * answers it through Passes with its own mask and trigger flag. Rays and sweeps gather their
 * results in the Bullet base class, overlaps in their own list. A callback keeps what it found, so
 * each query needs a fresh one.
 */
#pragma once
// Inside the physics layer only: conversions to Bullet and the query callbacks that filter by
// layer and trigger flag.
#include <btBulletDynamicsCommon.h>  // Required for: the collision world and its result callbacks

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace physics::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Objects with no collider behind them are refused, whatever the mask.
inline bool Passes(const engine::Collider* c, LayerMask mask, bool hitTriggers) {
  if (!c || (c->isTrigger && !hitTriggers)) return false;
  return (LayerBit(c->gameObject().layer) & mask) != 0;
}

// The user pointer must have been stored as an engine::Collider*. A cast from void* adjusts
// nothing, so a pointer to another base would come back wrong.
inline engine::Collider* ColliderOf(const btCollisionObject* o) {
  return o ? static_cast<engine::Collider*>(o->getUserPointer()) : nullptr;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, LayerMask m, bool t)
      : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Passes(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  LayerMask mask;
  bool triggers;
};

// Bullet adds hits in the order it meets them, not by distance, so a caller that needs them
// nearest first has to sort.
struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, LayerMask m, bool t)
      : AllHitsRayResultCallback(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Passes(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  LayerMask mask;
  bool triggers;
};

// A sweep only stops at surfaces that face the motion, so a shape that starts touching a wall can
// still move away from it.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  // The two ends must differ, because a zero-length motion has no direction to normalise.
  ClosestSweep(const btVector3& from, const btVector3& to, LayerMask m, bool t)
      : ClosestConvexResultCallback(from, to), mask(m), triggers(t), motion((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Passes(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Returning the current fraction leaves the search range as it was, so the hit is ignored and
    // farther ones still count. Moving along +x, a wall with normal (-1, 0, 0) gives -1 and is
    // kept; normals (1, 0, 0) and (0, 1, 0) give 1 and 0 and are skipped.
    if (n.dot(motion) >= 0.0f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  LayerMask mask;
  bool triggers;
  btVector3 motion;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(LayerMask m, bool t, const btCollisionObject* self) : mask(m), triggers(t), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Keeps the tested object from reporting itself.
    return o != self && Passes(ColliderOf(o), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet may pass the tested object on either side of the pair, so the other one is picked by
    // comparison.
    const btCollisionObject* other =
        a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
    // Called once per contact point, so a box resting on four points would otherwise be listed
    // four times.
    if (engine::Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0.0f;
  }
  LayerMask mask;
  bool triggers;
  const btCollisionObject* self;
  std::vector<engine::Collider*> found;
};

}  // namespace physics::bullet
