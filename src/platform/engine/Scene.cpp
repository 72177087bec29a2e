/*
 * Runs the life of a scene's objects: creation, waking, frame hooks, routines, delayed calls and
 * destruction. Objects made before Activate or inside a prefab build stay dormant until their tree
 * is complete; later ones wake as components are attached. Waking runs Awake and OnEnable and
 * queues Start, which RunStarts calls at the beginning of a frame. Destroy only queues, and
 * EndOfFrame removes. Because hooks may add more work, the hook, routine and delayed-call passes
 * go by index over a count fixed beforehand.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Cleared first, so Destroy, new routines and new delayed calls are refused while the teardown
  // hooks run.
  live_ = false;
  for (auto& task : tasks_) {
    task->running = false;
    KillTask(*task);
  }
  tasks_.clear();
  calls_.clear();
  // Every OnDisable runs before the first OnDestroy, while all objects still exist.
  for (GameObject* object : order_)
    for (const auto& c : object->components_)
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
  for (GameObject* object : order_)
    for (const auto& c : object->components_)
      if (c->awoken_) c->OnDestroy();
  for (GameObject* object : order_)
    for (SceneSystem* system : systemOrder_) system->OnObjectDestroyed(*object);
  components_.clear();
  ++componentsVersion_;
  order_.clear();
  owned_.clear();
  systemOrder_.clear();
  systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = owned_.back().get();
  // False before Activate and during a prefab build: components attached then are not woken until
  // Activate or Awaken reaches the object.
  object->awakened_ = live_ && buildDepth_ == 0;
  order_.push_back(object);
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
  }
  return object;
}

GameObject* Scene::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  // A depth rather than a flag, since a build function may instantiate further prefabs; only the
  // outermost call wakes anything.
  ++buildDepth_;
  GameObject* root = CreateObject(prefab.name, parent);
  if (prefab.build) prefab.build(*root);
  // The pose is set before Awaken, so Awake and OnEnable already see the object in its final
  // place.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  --buildDepth_;
  if (live_ && buildDepth_ == 0) Awaken(*root);
  return root;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_ || !live_) return;
  // Nothing is removed here. With no delay, or a negative one, the object goes at the next
  // EndOfFrame, in the same frame if that is still to come.
  destroys_.push_back({object, Time::time() + std::max(0.0f, delay)});
}

// The first match in creation order wins when several objects share a name.
GameObject* Scene::Find(std::string_view name) const {
  for (GameObject* object : order_)
    if (!object->destroyed_ && object->name() == name && object->activeInHierarchy()) return object;
  return nullptr;
}

// Whether the component itself is enabled plays no part: one that is switched off on an active
// object is still found.
bool Scene::Findable(const Component& c, bool includeInactive) {
  if (c.destroyed_) return false;
  return includeInactive || c.gameObject().activeInHierarchy();
}

// Lifecycle ---------------------------------------------------------------------------------------

void Scene::Activate() {
  live_ = true;
  // Awake may create objects and so grow the list, hence the index. Those are born awakened, since
  // the scene is now live, and are skipped below.
  for (size_t i = 0; i < order_.size(); ++i) {
    GameObject* object = order_[i];
    if (object->awakened_) continue;
    // Inactive objects are marked too; otherwise OnActivityChanged would ignore them when they are
    // first activated.
    object->awakened_ = true;
    if (!object->activeInHierarchy()) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) WakeComponent(*object->components_[k]);
  }
}

void Scene::Awaken(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // The whole subtree is marked before any hook runs, so an Awake that switches another part of it
  // on or off is acted upon.
  for (GameObject* object : subtree) object->awakened_ = true;
  for (GameObject* object : subtree) {
    if (!object->activeInHierarchy()) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) WakeComponent(*object->components_[k]);
  }
}

void Scene::WakeComponent(Component& c) {
  if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    // Set before the call, so a hook that leads back here cannot run Awake twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Looked up afresh because Awake may have disabled the component or deactivated its object. A
  // disabled component gets Awake but neither OnEnable nor a queued Start.
  if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
    QueueStart(c);
  }
}

void Scene::QueueStart(Component& c) {
  // Switching a component off and on before its Start runs must not queue it twice.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  starts_.push_back(&c);
}

void Scene::OnComponentAttached(Component& c) {
  components_.push_back(&c);
  ++componentsVersion_;
  // Every component joins all three lists; RunHookList drops it from those whose hook turns out to
  // be the empty default.
  fixedUpdates_.push_back(&c);
  updates_.push_back(&c);
  lateUpdates_.push_back(&c);
  if (c.gameObject().awakened_ && c.gameObject().activeInHierarchy()) WakeComponent(c);
}

void Scene::EnableComponent(Component& c) {
  // On a dormant object nothing happens yet; Activate or Awaken will read the enabled flag later.
  if (c.gameObject().awakened_) WakeComponent(c);
}

void Scene::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  // Cleared before the hook, so disabling again from inside OnDisable returns at once.
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  // Starts at the root just added, so `out` may already hold other subtrees: with two objects in
  // it, the root is index 2 and the walk begins there. The list grows as it is read, giving each
  // parent before its children.
  for (size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* child : out[i]->transform_.children_) out.push_back(&child->gameObject());
}

void Scene::OnActivityChanged(GameObject& root, bool wasActive) {
  if (!root.awakened_) return;
  const bool now = root.activeInHierarchy();
  // Changing a child under an inactive parent alters nothing that counts, so no hooks run.
  if (now == wasActive) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* object : subtree) {
    if (now) {
      // A child switched off by its own flag stays asleep when its parent comes on.
      if (!object->activeInHierarchy()) continue;
      for (size_t k = 0; k < object->components_.size(); ++k) WakeComponent(*object->components_[k]);
    } else {
      for (const auto& c : object->components_) {
        // Routines end even for components that were disabled. Delayed calls are left in place and
        // still fire while the object is inactive.
        StopRoutinesOf(*c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
  }
}

// Frame phases ------------------------------------------------------------------------------------

void Scene::RunStarts() {
  // A Start may create components whose own Start is then queued; the loop goes on until none are
  // left, so they too start in this frame.
  while (!starts_.empty()) {
    std::vector<Component*> pending;
    pending.swap(starts_);
    for (Component* c : pending) {
      c->startQueued_ = false;
      // One disabled before its turn is dropped, not lost: its queued flag is already clear, so
      // WakeComponent queues it again when it is enabled.
      if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::RunHookList(std::vector<Component*>& list, Component::Hook hook, void (*call)(Component&)) {
  const size_t count = list.size();
  bool dropped = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->HasHook(hook) || c->destroyed_) {
      dropped = true;
      continue;
    }
    // Components woken after this frame's RunStarts stay in the list but get no call until they
    // have started.
    if (!c->started_ || !c->enabledCalled_) continue;
    call(*c);
    if (!c->HasHook(hook)) dropped = true;
  }
  // Erased after the pass, so indexes stay valid while hooks run.
  if (dropped) std::erase_if(list, [hook](Component* c) { return !c->HasHook(hook) || c->destroyed_; });
}

void Scene::FixedStep() {
  RunHookList(fixedUpdates_, Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
  for (SceneSystem* system : systemOrder_) system->FixedStep(Time::fixedDeltaTime);
  // Routines come last, so they see the results of the FixedUpdate hooks and the systems' step.
  // Tasks are held by pointer, so a routine that starts another may grow the list without moving
  // the one in use.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (!task.stopped && task.wait == WaitKind::FixedStep &&
        Time::fixedStepCount() >= static_cast<long>(task.until))
      ResumeTask(task);
  }
}

void Scene::Update() {
  RunHookList(updates_, Component::kUpdate, [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
  RunHookList(lateUpdates_, Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::SendTriggerEnter(GameObject& object, Collider& other) {
  if (object.destroyed_ || !object.activeInHierarchy()) return;
  for (size_t k = 0; k < object.components_.size(); ++k) {
    Component& c = *object.components_[k];
    // Asks only for Awake to have run, so a disabled component on an active object still hears
    // triggers. SendAnimatorIK, by contrast, requires it to be enabled.
    if (c.awoken_ && c.HasHook(Component::kOnTriggerEnter)) c.OnTriggerEnter(other);
  }
}

void Scene::SendAnimatorIK(GameObject& object, int layerIndex) {
  for (size_t k = 0; k < object.components_.size(); ++k) {
    Component& c = *object.components_[k];
    if (c.enabledCalled_ && c.HasHook(Component::kOnAnimatorIK)) c.OnAnimatorIK(layerIndex);
  }
}

// Routines ----------------------------------------------------------------------------------------

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  // When refused, `routine` still owns its coroutine frame and frees it on return.
  if (!live_ || owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                      "' is inactive!");
    return {};
  }
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextTaskId_++;
  task->owner = &owner;
  task->root = root;
  task->current = root;
  // Must come before the first resume: SetWait does nothing without a task, and the first wait
  // would be lost.
  root.promise().task = task.get();
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  const RoutineHandle handle{ref.id};
  ResumeTask(ref);
  return handle;
}

void Scene::ResumeTask(RoutineTask& task) {
  task.running = true;
  // Reset so that only a wait set during this run counts; the next co_await fills it in.
  task.wait = WaitKind::None;
  task.current.resume();
  task.running = false;
  // A finished routine stays suspended at its end, so its frame still exists and can be asked
  // whether it is done.
  if (task.root && task.root.done()) task.stopped = true;
  // Also completes a stop requested while the routine was running, which KillTask had to put off.
  if (task.stopped) KillTask(task);
}

void Scene::KillTask(RoutineTask& task) {
  task.stopped = true;
  if (task.running) return;  // a routine that stops itself is discarded when it next suspends
  if (task.root) {
    Routine::Handle root = task.root;
    // Cleared before the frame goes, so a destructor in it that stops the same task finds nothing
    // left to destroy. Inner routines being awaited are owned by this frame and go with it.
    task.root = {};
    root.destroy();
  }
  task.predicate = nullptr;
}

void Scene::StopRoutine(RoutineHandle handle) {
  for (auto& task : tasks_)
    if (task->id == handle.id) KillTask(*task);
}

void Scene::StopRoutinesOf(const Component& owner) {
  for (auto& task : tasks_)
    if (task->owner == &owner && !task->stopped) KillTask(*task);
}

void Scene::ResumeRoutines() {
  const size_t count = tasks_.size();
  const long frame = Time::frameCount();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    // Skips a wait begun earlier in this same frame.
    if (task.stopped || frame < task.readyFrame) continue;
    bool ready = false;
    switch (task.wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::ScaledUntil:
        ready = Time::time() >= task.until;
        break;
      case WaitKind::RealUntil:
        ready = Time::realtimeSinceStartup() >= task.until;
        break;
      case WaitKind::Predicate:
        ready = !task.predicate || task.predicate();
        break;
      // Fixed-step waits are resumed by FixedStep.
      case WaitKind::FixedStep:
      case WaitKind::None:
        break;
    }
    if (ready && !task.stopped) ResumeTask(task);
  }
  // Removal waits until the loop is over, because the indexes above depend on the list keeping its
  // order.
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->stopped && !t->running; });
}

// Delayed calls -----------------------------------------------------------------------------------

void Scene::ScheduleCall(Component& owner, const Component::MethodKey& key, std::function<void()> call,
                         float seconds, float repeat) {
  if (!live_ || owner.destroyed_) return;
  calls_.push_back({&owner, key, std::move(call), Time::time() + std::max(0.0f, seconds), repeat});
}

void Scene::CancelCalls(const Component& owner, const Component::MethodKey* key) {
  // Entries are only marked, since this may be called from a delayed call while RunDelayedCalls
  // walks the list. A null key matches every call of the owner.
  for (DelayedCall& call : calls_)
    if (call.owner == &owner && (!key || call.key == *key)) call.cancelled = true;
}

bool Scene::HasCall(const Component& owner, const Component::MethodKey& key) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& c) { return !c.cancelled && c.owner == &owner && c.key == key; });
}

void Scene::RunDelayedCalls() {
  // Calls scheduled during the pass lie beyond the count and wait for a later frame, even with a
  // delay of 0.
  const size_t count = calls_.size();
  for (size_t i = 0; i < count; ++i) {
    if (calls_[i].cancelled || Time::time() < calls_[i].due) continue;
    if (calls_[i].owner->destroyed_) {
      calls_[i].cancelled = true;
      continue;
    }
    std::function<void()> call = calls_[i].call;  // the call may schedule more and move the list
    // The next time counts from the due time, not from now, so lateness does not add up: due at
    // 1.0 with a repeat of 0.5 and run at 1.02, it is next due at 1.5. A single call is marked
    // done before it runs, so it can schedule itself anew.
    if (calls_[i].repeat > 0.0f)
      calls_[i].due += calls_[i].repeat;
    else
      calls_[i].cancelled = true;
    call();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

// Destruction -------------------------------------------------------------------------------------

void Scene::EndOfFrame() {
  // Systems finish their frame while the objects about to go are still whole.
  for (SceneSystem* system : systemOrder_) system->EndOfFrame();
  if (destroys_.empty()) return;
  std::vector<GameObject*> doomed;
  std::vector<PendingDestroy> later;
  for (const PendingDestroy& d : destroys_) {
    if (Time::time() < d.due) {
      later.push_back(d);
      continue;
    }
    if (!d.object->destroyed_) CollectSubtree(*d.object, doomed);
  }
  destroys_ = std::move(later);
  std::erase_if(destroys_, [](const PendingDestroy& d) { return d.object->destroyed_; });
  if (doomed.empty()) return;
  // Parents before children, each object once, whatever order the destroys came in.
  std::unordered_set<GameObject*> seen;
  std::erase_if(doomed, [&seen](GameObject* o) { return !seen.insert(o).second; });
  // A pass of its own: each doomed component is disabled, with its routines and calls stopped,
  // before any OnDestroy runs.
  for (GameObject* object : doomed) {
    for (const auto& c : object->components_) {
      StopRoutinesOf(*c);
      CancelCalls(*c, nullptr);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* object : doomed) {
    // Set before the hooks, so a Ref to this object already reads empty in its own OnDestroy and a
    // further Destroy is ignored.
    object->destroyed_ = true;
    for (const auto& c : object->components_) {
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
    for (SceneSystem* system : systemOrder_) system->OnObjectDestroyed(*object);
  }
  // Unlink and delete; a destroyed parent takes its children with it.
  for (GameObject* object : doomed) {
    Transform* parent = object->transform_.parent_;
    if (parent && !parent->gameObject().destroyed_) std::erase(parent->children_, &object->transform_);
  }
  auto isDoomed = [](const Component* c) { return c->destroyed_; };
  // These lists hold plain pointers and their tests read the object behind them, so they are
  // purged before the objects are freed. The version changes only if a component really left.
  if (std::erase_if(components_, isDoomed) > 0) ++componentsVersion_;
  std::erase_if(starts_, isDoomed);
  std::erase_if(fixedUpdates_, isDoomed);
  std::erase_if(updates_, isDoomed);
  std::erase_if(lateUpdates_, isDoomed);
  std::erase_if(order_, [](const GameObject* o) { return o->destroyed_; });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.owner->destroyed_; });
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->stopped && !t->running; });
  // Last, because this frees the objects and their components.
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

}  // namespace engine
