/*
 * Keeps a Bullet dynamics world in line with a scene's colliders and answers ray, sweep and
 * overlap queries against it. Each enrolled collider has an Entry in a numbered slot, and the
 * collider itself stores that number. Enrolling or rebuilding just queues the slot; the Bullet
 * shape and object are made at the next step, sync or query. A step first moves objects whose
 * transforms changed, hands velocities and forces to Bullet, integrates, writes poses back and
 * then looks for new trigger overlaps. Queries build queued colliders but do not look for moved
 * ones, so a transform changed since the last step needs SyncTransforms first.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>  // Required for: the collision world, shapes and rigid bodies

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/physics/BulletQueries.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

using namespace bullet;

// Caps the reach of rays and sweeps, so an infinite maxDistance still gives Bullet a finite end
// point.
constexpr float kMaxQueryDistance = 100000.0f;

// A matrix's rotation and scale, split so Bullet (which has no scaled transforms) can use them.
struct Pose {
  btTransform transform;
  glm::vec3 scale;
};

// The lengths of the first three columns are the scale, and dividing by them leaves the rotation.
// The centre goes through the full matrix, so it is scaled and turned with the object: at a
// uniform scale of 2 and no rotation, a centre of (0, 1, 0) lands 2 above the object's position.
Pose PoseOf(const glm::mat4& m, const glm::vec3& center) {
  glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
  glm::mat3 rotation(1.0f);
  // An axis scaled to almost nothing keeps its identity column, which avoids dividing by zero.
  for (int axis = 0; axis < 3; ++axis)
    if (scale[axis] > 1e-9f) rotation[axis] = glm::vec3(m[axis]) / scale[axis];
  const glm::vec3 origin = glm::vec3(m * glm::vec4(center, 1.0f));
  // glm is column-major; btMatrix3x3's constructor takes rows.
  const btMatrix3x3 basis(rotation[0].x, rotation[1].x, rotation[2].x, rotation[0].y, rotation[1].y,
                          rotation[2].y, rotation[0].z, rotation[1].z, rotation[2].z);
  return {btTransform(basis, ToBt(origin)), scale};
}

// What the world holds for one collider. The collider, transform and body are borrowed; the Bullet
// shape and object are owned and exist just while `built` is true.
struct Entry {
  engine::Collider* collider = nullptr;
  const engine::Transform* transform = nullptr;  // the collider's, at hand for the step's sync
  Rigidbody* body = nullptr;                     // set when this collider is the shape of a rigid body
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // Bullet's heightfield keeps a pointer into this vector, so it must not be resized or cleared
  // while the shape exists.
  std::vector<float> heights;             // terrain samples in metres, owned for Bullet
  glm::vec3 terrainOffset{0.0f};          // from the terrain's corner to Bullet's centred origin
  glm::mat4 lastMatrix{0.0f};             // the transform the Bullet object was last given
  std::uint64_t lastVersion = 0;          // the transform's matrix version when last compared
  std::vector<engine::Collider*> inside;  // triggers: colliders overlapping at the last step
  bool built = false;
};

}  // namespace

struct PhysicsWorld::Impl {
  // The world keeps pointers to these parts, so they are declared before it and destroyed after
  // it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  // A freed slot stays here as null and its number waits in freeSlots, so the slots of other
  // colliders never shift.
  std::vector<std::unique_ptr<Entry>> entries;  // indexed by Collider::worldSlot_
  std::vector<int> freeSlots;
  std::vector<int> unbuilt;   // slots enrolled but not yet handed to Bullet
  std::vector<int> triggers;  // slots of the built triggers, in slot order
  int dynamicBodies = 0;

  Impl() {
    world.setGravity(ToBt(Physics::kGravity));
    // Only moved objects get new boxes; see Sync.
    world.setForceUpdateAllAabbs(false);
  }
  // Members are destroyed in reverse order, so the entries and their Bullet objects go before the
  // world. The world has to let go of them first, or its own destructor would reach freed objects.
  ~Impl() {
    for (auto& e : entries)
      if (e && e->built) world.removeCollisionObject(e->object.get());
  }

  // Null means not enrolled: worldSlot_ is -1 then, which fails the range test.
  Entry* EntryOf(const engine::Collider& c) {
    return c.worldSlot_ >= 0 && c.worldSlot_ < static_cast<int>(entries.size()) ? entries[c.worldSlot_].get()
                                                                                : nullptr;
  }

  std::unique_ptr<btCollisionShape> MakeShape(Entry& e) {
    engine::Collider& c = *e.collider;
    e.terrainOffset = glm::vec3(0.0f);
    // Bullet takes half extents: a size of (2, 4, 1) becomes (1, 2, 0.5). Negative sizes count as
    // positive, and the floor keeps a flat box from having no thickness.
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
      return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(box->size) * 0.5f, glm::vec3(1e-4f))));
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
      return std::make_unique<btSphereShape>(std::max(1e-4f, sphere->radius));
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
      const float r = std::max(1e-4f, capsule->radius);
      // Bullet's capsule height runs between the cap centres, while the collider's includes the
      // caps: height 2 with radius 0.5 gives 1. A height below twice the radius gives 0, which is
      // a sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, capsule->height - 2.0f * r));
    }
    auto* terrain = dynamic_cast<TerrainCollider*>(&c);
    if (!terrain) return nullptr;
    // At least two samples each way, since the spacing below divides by nx - 1 and nz - 1.
    const int nx = std::max(2, terrain->samplesX), nz = std::max(2, terrain->samplesZ);
    e.heights.resize(static_cast<size_t>(nx) * static_cast<size_t>(nz));
    float highest = 0.0f;
    for (int z = 0; z < nz; ++z)
      for (int x = 0; x < nx; ++x) {
        const float h = terrain->HeightAt(x, z) * terrain->size.y;
        e.heights[static_cast<size_t>(z) * nx + x] = h;
        highest = std::max(highest, h);
      }
    if (terrain->heights.size() != e.heights.size())
      engine::Debug::LogWarning("Terrain '" + c.gameObject().name() + "' has " +
                                std::to_string(terrain->heights.size()) + " heights for a " +
                                std::to_string(nx) + " x " + std::to_string(nz) + " grid");
    auto shape =
        std::make_unique<btHeightfieldTerrainShape>(nx, nz, e.heights.data(), 0.0f, highest, 1, false);
    // Bullet's grid has a spacing of 1, so this stretches it to the terrain's size: 101 samples
    // over 100 metres stay 1 metre apart. Heights are already in metres, hence the 1 for y.
    shape->setLocalScaling(btVector3(terrain->size.x / static_cast<float>(nx - 1), 1.0f,
                                     terrain->size.z / static_cast<float>(nz - 1)));
    // Bullet centres a heightfield on its bounding box, here 0 to `highest` vertically, while the
    // terrain starts at its corner. For a 100 x 100 terrain with a highest sample of 8 the offset
    // is (50, 4, 50).
    e.terrainOffset = glm::vec3(terrain->size.x * 0.5f, highest * 0.5f, terrain->size.z * 0.5f);
    return shape;
  }

  // The first enabled collider of an object with an enabled rigid body is that body's shape.
  static Rigidbody* BodyFor(engine::Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    if (!body) return nullptr;
    // Later enabled colliders on the same object get null here and are built as plain collision
    // objects that follow the transform.
    for (engine::Collider* first : c.gameObject().GetComponents<engine::Collider>())
      if (first->isActiveAndEnabled()) return first == &c ? body : nullptr;
    return nullptr;
  }

  // Turns an enrolled entry into a Bullet shape and object and adds it to the world. A collider
  // type that MakeShape doesn't know stays enrolled but unbuilt.
  void Build(Entry& e) {
    engine::Collider& c = *e.collider;
    e.shape = MakeShape(e);
    if (!e.shape) return;
    // A terrain never moves by forces.
    e.body = dynamic_cast<TerrainCollider*>(&c) ? nullptr : BodyFor(c);
    e.lastMatrix = c.transform().localToWorldMatrix();
    const Pose pose = PoseOf(e.lastMatrix, c.center + e.terrainOffset);
    // Scaled before the inertia is worked out below, so that the inertia fits the real size.
    ScaleShape(e, pose.scale);
    // Group and mask decide which pairs Bullet considers while stepping; both sides must accept
    // the other. Static objects leave each other out, as neither can move by forces.
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (e.body) {
      Rigidbody& rb = *e.body;
      // A body with no mass above 0 is treated as kinematic, since Bullet reads mass 0 as
      // immovable.
      const bool dynamic = !rb.isKinematic && rb.mass > 0.0f;
      btVector3 inertia(0, 0, 0);
      if (dynamic) e.shape->calculateLocalInertia(rb.mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(dynamic ? rb.mass : 0.0f, nullptr, e.shape.get(),
                                                    inertia);
      info.m_startWorldTransform = pose.transform;
      info.m_linearDamping = std::clamp(rb.drag, 0.0f, 1.0f);
      info.m_angularDamping = std::clamp(rb.angularDrag, 0.0f, 1.0f);
      auto body = std::make_unique<btRigidBody>(info);
      if (dynamic) {
        // Without this flag addRigidBody would replace the body's gravity with the world's, and a
        // body with useGravity off would fall.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(rb.useGravity ? ToBt(Physics::kGravity) : btVector3(0, 0, 0));
        // Carries the stored velocity over, so a rebuild in mid-flight does not stop the body.
        body->setLinearVelocity(ToBt(rb.velocity_));
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        ++dynamicBodies;
      } else {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or Bullet would stop taking notice of its moves.
        body->setActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^
               (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
      }
      e.object = std::move(body);
    } else {
      e.object = std::make_unique<btCollisionObject>();
      e.object->setCollisionShape(e.shape.get());
      e.object->setWorldTransform(pose.transform);
    }
    // Triggers give no push. Their pairs with static objects and other triggers are left out of
    // the step, because entries are found by separate contact tests in FindTriggerEntries.
    if (c.isTrigger) {
      e.object->setCollisionFlags(e.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      group = btBroadphaseProxy::SensorTrigger;
      mask =
          btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::SensorTrigger);
    }
    e.object->setUserPointer(&c);
    if (auto* rigid = btRigidBody::upcast(e.object.get()); rigid && e.body)
      world.addRigidBody(rigid, group, mask);
    else
      world.addCollisionObject(e.object.get(), group, mask);
    e.built = true;
    if (c.isTrigger)
      triggers.insert(std::lower_bound(triggers.begin(), triggers.end(), c.worldSlot_), c.worldSlot_);
  }

  void ScaleShape(Entry& e, const glm::vec3& scale) {
    if (dynamic_cast<TerrainCollider*>(e.collider)) return;  // grid spacing carries the size
    e.shape->setLocalScaling(ToBt(glm::max(scale, glm::vec3(1e-6f))));
  }

  // Undoes Build but keeps the entry and its slot. The object leaves the world before it is freed,
  // then the shape goes, and the heights it points into go last.
  void Unbuild(Entry& e) {
    if (!e.built) return;
    if (auto* rigid = btRigidBody::upcast(e.object.get()); rigid && e.body) {
      // Asks the Bullet body rather than the Rigidbody, whose isKinematic or mass may have changed
      // since Build counted it.
      if (!rigid->isStaticOrKinematicObject()) --dynamicBodies;
      world.removeRigidBody(rigid);
    } else {
      world.removeCollisionObject(e.object.get());
    }
    e.object.reset();
    e.shape.reset();
    e.heights.clear();
    e.body = nullptr;
    e.built = false;
    // Done whatever isTrigger says now, as the flag may have been changed since the build.
    std::erase(triggers, e.collider->worldSlot_);
  }

  void BuildPending() {
    // A slot can be queued twice by repeated rebuilds; the `built` test makes the second one do
    // nothing.
    for (int slot : unbuilt)
      if (Entry* e = entries[slot].get(); e && !e->built) Build(*e);
    unbuilt.clear();
  }

  // Static and kinematic objects follow their transforms; a dynamic body follows only when its
  // transform was changed by hand since the step wrote it.
  void Sync(Entry& e) {
    const engine::Transform& t = *e.transform;
    // A matrix not worked out afresh since the last look is the one compared then.
    const std::uint64_t version = t.matrixVersion();
    if (version == e.lastVersion) return;
    e.lastVersion = version;
    const glm::mat4 m = t.localToWorldMatrix();
    // Bitwise on purpose: any change at all, even -0 for 0, is a change by hand.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(&m, &e.lastMatrix, sizeof m) == 0) return;
    // Taken from lastMatrix before it is overwritten, to tell a change of scale from a plain move
    // or turn.
    const glm::vec3 oldScale(glm::length(glm::vec3(e.lastMatrix[0])), glm::length(glm::vec3(e.lastMatrix[1])),
                             glm::length(glm::vec3(e.lastMatrix[2])));
    e.lastMatrix = m;
    const Pose pose = PoseOf(m, e.collider->center + e.terrainOffset);
    if (glm::any(glm::greaterThan(glm::abs(pose.scale - oldScale), glm::vec3(1e-6f))))
      ScaleShape(e, pose.scale);
    e.object->setWorldTransform(pose.transform);
    if (auto* rigid = btRigidBody::upcast(e.object.get()); rigid && e.body) {
      rigid->setInterpolationWorldTransform(pose.transform);
      // A sleeping body would otherwise hang where it was put, without falling or colliding.
      rigid->activate(true);
    }
    // Bullet refreshes the boxes of active objects by itself during a step. A static object has to
    // be refreshed here, or queries would look for it at its old place.
    world.updateSingleAabb(e.object.get());
  }

  void SyncAll() {
    BuildPending();
    for (auto& e : entries)
      if (e && e->built) Sync(*e);
  }

  // Hands what game code asked for since the last step to the dynamic bodies. Requests are cleared
  // once passed on, so a force acts for one step unless it is added again.
  void PushBodyState() {
    for (auto& e : entries) {
      if (!e || !e->built || !e->body) continue;
      auto* rigid = btRigidBody::upcast(e->object.get());
      if (!rigid || rigid->isStaticOrKinematicObject()) continue;
      Rigidbody& rb = *e->body;
      if (rb.velocityChanged_) rigid->setLinearVelocity(ToBt(rb.velocity_));
      if (rb.pendingForce_ != glm::vec3(0.0f)) rigid->applyCentralForce(ToBt(rb.pendingForce_));
      if (rb.velocityChanged_ || rb.pendingForce_ != glm::vec3(0.0f)) rigid->activate(true);
      rb.velocityChanged_ = false;
      rb.pendingForce_ = glm::vec3(0.0f);
    }
  }

  // Writes the step's results back to the rigid bodies and transforms. Static and kinematic
  // objects are skipped, as their transforms lead.
  void PullBodyState() {
    for (auto& e : entries) {
      if (!e || !e->built || !e->body) continue;
      auto* rigid = btRigidBody::upcast(e->object.get());
      if (!rigid || rigid->isStaticOrKinematicObject()) continue;
      Rigidbody& rb = *e->body;
      rb.velocity_ = ToGlm(rigid->getLinearVelocity());
      rb.angularVelocity_ = ToGlm(rigid->getAngularVelocity());
      // The object's pose is the body's minus the collider's offset.
      engine::Transform& t = e->collider->transform();
      const btTransform& w = rigid->getWorldTransform();
      const btQuaternion q = w.getRotation();
      const glm::quat rotation(q.w(), q.x(), q.y(), q.z());
      t.SetRotation(rotation);
      // Reverses the offset PoseOf applied: with a body origin at y = 3, a centre of (0, 1, 0),
      // scale 2 and no rotation, the object goes to y = 1.
      t.SetPosition(ToGlm(w.getOrigin()) - rotation * (e->collider->center * t.lossyScale()));
      // Recorded so that the next Sync does not take the step's own write for a change by hand,
      // which would wake the body every step.
      e->lastMatrix = t.localToWorldMatrix();
      e->lastVersion = t.matrixVersion();
    }
  }

  // Entry events are gathered first and sent afterwards, so a handler may enable, disable or
  // destroy colliders freely.
  void FindTriggerEntries(engine::Scene& scene) {
    struct Event {
      engine::Collider* trigger;
      engine::Collider* other;
    };
    std::vector<Event> events;
    for (int slot : triggers) {
      Entry* e = entries[slot].get();
      // The flag may have been switched off since the trigger was built.
      if (!e->collider->isTrigger) continue;
      Overlaps overlaps(e->collider->triggerLayers, true, e->object.get());
      world.contactTest(e->object.get(), overlaps);
      std::vector<engine::Collider*> now;
      for (engine::Collider* other : overlaps.found) {
        if (&other->gameObject() == &e->collider->gameObject()) continue;
        // A pair of triggers is reported by the one at the lower address only.
        if (other->isTrigger && other < e->collider) continue;
        now.push_back(other);
        // An entry is an overlap that was absent at the last step; a collider that stays inside is
        // not reported again.
        if (std::find(e->inside.begin(), e->inside.end(), other) == e->inside.end())
          events.push_back({e->collider, other});
      }
      // Replacing the whole list drops those that left, so coming back counts as a new entry.
      e->inside = std::move(now);
    }
    for (const Event& ev : events) {
      if (!EntryOf(*ev.trigger) || !EntryOf(*ev.other)) continue;  // left the world meanwhile
      scene.SendTriggerEnter(ev.trigger->gameObject(), *ev.other);
      // Checked again because the first handler may have removed either collider. Both objects are
      // told, which is why a pair of triggers needs one report.
      if (EntryOf(*ev.trigger) && EntryOf(*ev.other))
        scene.SendTriggerEnter(ev.other->gameObject(), *ev.trigger);
    }
  }

  // Without this, a collider disabled and enabled again inside a trigger would still count as
  // inside and give no new entry.
  void ForgetInTriggers(engine::Collider* gone) {
    for (auto& e : entries)
      if (e && e->collider->isTrigger) std::erase(e->inside, gone);
  }
};

PhysicsWorld::PhysicsWorld(engine::Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// The order matters: syncing builds queued bodies before forces are handed over, and triggers are
// tested last, against the new poses. With no dynamic bodies the simulation is skipped, but
// trigger entries are still found.
void PhysicsWorld::FixedStep(float dt) {
  impl_->SyncAll();
  if (impl_->dynamicBodies > 0) {
    impl_->PushBodyState();
    // Zero substeps makes Bullet advance once by exactly dt, instead of saving up time and
    // interpolating.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->PullBodyState();
  }
  impl_->FindTriggerEntries(scene_);
}

void PhysicsWorld::OnObjectDestroyed(engine::GameObject& object) {
  for (engine::Collider* c : object.GetComponents<engine::Collider>()) Remove(*c);
}

// Adding an enrolled collider again does nothing. Because building waits, fields set just after
// enabling still shape the Bullet object.
void PhysicsWorld::Add(engine::Collider& collider) {
  if (impl_->EntryOf(collider)) return;
  int slot;
  if (!impl_->freeSlots.empty()) {
    slot = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    slot = static_cast<int>(impl_->entries.size());
    impl_->entries.emplace_back();
  }
  impl_->entries[slot] = std::make_unique<Entry>();
  impl_->entries[slot]->collider = &collider;
  impl_->entries[slot]->transform = &collider.transform();
  collider.worldSlot_ = slot;
  impl_->unbuilt.push_back(slot);
}

void PhysicsWorld::Remove(engine::Collider& collider) {
  Entry* e = impl_->EntryOf(collider);
  if (!e) return;
  // Unbuild reads worldSlot_, so the number is reset after it.
  impl_->Unbuild(*e);
  const int slot = collider.worldSlot_;
  impl_->entries[slot].reset();
  impl_->freeSlots.push_back(slot);
  std::erase(impl_->unbuilt, slot);
  collider.worldSlot_ = -1;
  impl_->ForgetInTriggers(&collider);
}

// The entry and the trigger lists survive, so colliders already inside a trigger are not reported
// as entering again.
void PhysicsWorld::Rebuild(engine::Collider& collider) {
  Entry* e = impl_->EntryOf(collider);
  if (!e) return;
  impl_->Unbuild(*e);
  impl_->unbuilt.push_back(collider.worldSlot_);
}

// All of the object's colliders are rebuilt, since a body coming, going or changing can alter
// which of them is its shape.
void PhysicsWorld::OnRigidbodyChanged(Rigidbody& body) {
  for (engine::Collider* c : body.gameObject().GetComponents<engine::Collider>()) Rebuild(*c);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, bool hitTriggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return std::nullopt;
  impl_->BuildPending();
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / length;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  ClosestRay ray(from, to, mask, hitTriggers);
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  // Bullet reports a fraction of the ray: 0.25 on a reach of 50 metres is a distance of 12.5.
  return RaycastHit{ColliderOf(ray.m_collisionObject), ToGlm(ray.m_hitPointWorld),
                    glm::normalize(ToGlm(ray.m_hitNormalWorld)), ray.m_closestHitFraction * reach};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return hits;
  impl_->BuildPending();
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / length;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  AllRays ray(from, to, mask, hitTriggers);
  impl_->world.rayTest(from, to, ray);
  // Bullet's result arrays run in parallel, one index per hit, in no order of distance; hence the
  // sort at the end.
  for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
    RaycastHit hit{ColliderOf(ray.m_collisionObjects[i]), ToGlm(ray.m_hitPointWorld[i]),
                   glm::normalize(ToGlm(ray.m_hitNormalWorld[i])), ray.m_hitFractions[i] * reach};
    // A terrain can report several triangles; keep each collider's nearest.
    auto same = std::find_if(hits.begin(), hits.end(),
                             [&](const RaycastHit& h) { return h.collider == hit.collider; });
    if (same == hits.end())
      hits.push_back(hit);
    else if (hit.distance < same->distance)
      *same = hit;
  }
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const glm::vec3& bottom, const glm::vec3& top,
                                                    float radius, const glm::vec3& direction,
                                                    float maxDistance, LayerMask mask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-9f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
  impl_->BuildPending();
  const float reach = std::min(maxDistance, kMaxQueryDistance);
  const glm::vec3 dir = direction / length;
  const glm::vec3 mid = (bottom + top) * 0.5f;
  const glm::vec3 axis = top - bottom;
  // The distance between the cap centres is just what Bullet calls the capsule's height: from y =
  // 0.5 to y = 1.5 the span is 1 and the middle is at y = 1.
  const float span = glm::length(axis);
  std::unique_ptr<btConvexShape> shape;
  btQuaternion turn = btQuaternion::getIdentity();
  // With both centres in one place there is no axis to normalise, and the capsule is a sphere.
  if (span < 1e-6f) {
    shape = std::make_unique<btSphereShape>(radius);
  } else {
    shape = std::make_unique<btCapsuleShape>(radius, span);
    const btVector3 up(0, 1, 0), a = ToBt(axis / span);
    // Bullet's capsule stands along y, so a tilted one is turned to match. Within about 0.8
    // degrees of upright it is left unturned.
    if (up.dot(a) < 0.9999f) turn = shortestArcQuat(up, a);
  }
  const btTransform from(turn, ToBt(mid)), to(turn, ToBt(mid + dir * reach));
  ClosestSweep sweep(from.getOrigin(), to.getOrigin(), mask, hitTriggers);
  impl_->world.convexSweepTest(shape.get(), from, to, sweep);
  if (!sweep.hasHit()) return std::nullopt;
  // For a sweep the distance is how far the capsule travelled before touching, not the gap between
  // its middle and the point.
  return RaycastHit{ColliderOf(sweep.m_hitCollisionObject), ToGlm(sweep.m_hitPointWorld),
                    glm::normalize(ToGlm(sweep.m_hitNormalWorld)), sweep.m_closestHitFraction * reach};
}

std::vector<engine::Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                           LayerMask mask, bool hitTriggers) {
  if (!(radius > 0.0f)) return {};
  impl_->BuildPending();
  btSphereShape shape(radius);
  // The probe is never added to the world; contactTest accepts a loose object, so nothing has to
  // be removed afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlaps overlaps(mask, hitTriggers, &probe);
  impl_->world.contactTest(&probe, overlaps);
  return overlaps.found;
}

// Counts colliders still waiting to be built too: 5 slots with 2 free give 3.
int PhysicsWorld::colliderCount() const {
  return static_cast<int>(impl_->entries.size() - impl_->freeSlots.size());
}

}  // namespace physics
