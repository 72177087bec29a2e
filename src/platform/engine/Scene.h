#pragma once
// One loaded scene: its objects in creation order, the per-frame hook lists, the routines and
// delayed calls of its components, and the scene-wide systems (physics world and the like).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace engine {

/// A template that Instantiate turns into a live object: `build` fills the new root object
/// (children, components, fields) before the engine brings it to life.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};

/// A scene-wide service that lives and dies with its scene and hears the frame's phases.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// After the components' FixedUpdate, with the fixed step in seconds.
  virtual void FixedStep(float dt) {}
  /// After LateUpdate, once per frame.
  virtual void EndOfFrame() {}
  /// Before `object` is deleted.
  virtual void OnObjectDestroyed(GameObject& object) {}
};

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  /// Position of this scene in the scene list, or -1.
  int buildIndex = -1;

  /// A new object (at the root, or under `parent`). During play it is alive at once.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// A new object built from `prefab` at `position` and `rotation`, brought to life at once.
  GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position,
                          const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  /// Removes `object` and its children at the end of this frame (or after `delay` scaled seconds).
  void Destroy(GameObject* object, float delay = 0.0f);

  /// The first active component of type T, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& [c, t] : ComponentsOfType<T>())
      if (Findable(*c, includeInactive)) return static_cast<T*>(t);
    return nullptr;
  }
  /// Every active component of type T, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& [c, t] : ComponentsOfType<T>())
      if (Findable(*c, includeInactive)) found.push_back(static_cast<T*>(t));
    return found;
  }
  /// The first active object with this name.
  GameObject* Find(std::string_view name) const;
  const std::vector<GameObject*>& objects() const { return order_; }

  /// The scene's system of type T, made on first use.
  template <class T>
  T& System() {
    auto& slot = systems_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(*this);
      systemOrder_.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  bool live() const { return live_; }

  // Frame phases, called by the engine in this order.
  void Activate();  // once, after the builder: brings every active object to life
  void RunStarts();
  void FixedStep();
  void Update();
  void ResumeRoutines();
  void RunDelayedCalls();
  void LateUpdate();
  void EndOfFrame();
  /// Calls OnTriggerEnter on every active component of `object` (the physics world does this).
  void SendTriggerEnter(GameObject& object, Collider& other);
  /// Calls OnAnimatorIK on every active component of `object` (the animator does this).
  void SendAnimatorIK(GameObject& object, int layerIndex);

  // Used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActivityChanged(GameObject& root, bool wasActive);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  void ScheduleCall(Component& owner, const Component::MethodKey& key, std::function<void()> call,
                    float seconds, float repeat);
  void CancelCalls(const Component& owner, const Component::MethodKey* key);
  bool HasCall(const Component& owner, const Component::MethodKey& key) const;
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);

 private:
  struct DelayedCall {
    Component* owner;
    Component::MethodKey key;
    std::function<void()> call;
    double due;
    float repeat;
    bool cancelled = false;
  };
  struct PendingDestroy {
    GameObject* object;
    double due;
  };

  // The components of one type, in creation order, each with its pointer as that type: kept
  // until a component is attached or removed, so the frame's many look-ups of a type do not each
  // test every component of the scene.
  struct TypeIndex {
    std::uint64_t version = 0;  // of components_ when gathered
    std::vector<std::pair<Component*, void*>> members;
  };
  template <class T>
  const std::vector<std::pair<Component*, void*>>& ComponentsOfType() const {
    TypeIndex& index = byType_[std::type_index(typeid(T))];
    if (index.version != componentsVersion_) {
      index.members.clear();
      for (Component* c : components_)
        if (T* t = dynamic_cast<T*>(c)) index.members.emplace_back(c, t);
      index.version = componentsVersion_;
    }
    return index.members;
  }

  static bool Findable(const Component& c, bool includeInactive);
  void Awaken(GameObject& root);
  void WakeComponent(Component& c);
  void QueueStart(Component& c);
  void ResumeTask(RoutineTask& task);
  void KillTask(RoutineTask& task);
  void RunHookList(std::vector<Component*>& list, Component::Hook hook, void (*call)(Component&));
  void DeleteObject(GameObject* object);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

  std::string name_;
  bool live_ = false;
  int buildDepth_ = 0;  // > 0 while a prefab is being built: new objects wait for Awaken
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> order_;
  std::vector<Component*> components_;
  std::uint64_t componentsVersion_ = 1;  // changes whenever components_ does
  mutable std::unordered_map<std::type_index, TypeIndex> byType_;
  std::vector<Component*> starts_;
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextTaskId_ = 1;
  std::vector<DelayedCall> calls_;
  std::vector<PendingDestroy> destroys_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine
