#pragma once
// A piece of behaviour attached to a game object. The engine calls its hooks:
// Awake (creation), OnEnable (activation), Start (once, before its first frame), FixedUpdate
// (every 0.02 s of scaled time), Update and LateUpdate (every frame), OnTriggerEnter,
// OnAnimatorIK, OnDisable (deactivation) and OnDestroy.
#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  /// Turning a component off calls OnDisable; on again, OnEnable (and Start if it never ran).
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  /// Runs `routine` up to its first wait now; the frame loop resumes it later. Refused (with a
  /// warning) while the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  /// Calls `method` on this component after `seconds` of scaled time.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    ScheduleCall(
        KeyOf(method), [self, method] { (self->*method)(); }, seconds, 0.0f);
  }
  /// Calls `method` after `seconds`, then every `repeatRate` seconds.
  template <class T>
  void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
    T* self = static_cast<T*>(this);
    ScheduleCall(
        KeyOf(method), [self, method] { (self->*method)(); }, seconds, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCalls(KeyOf(method), true);
  }
  void CancelInvoke() { CancelCalls({}, false); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasCall(KeyOf(method));
  }

  using MethodKey = std::array<char, 2 * sizeof(void*)>;

 protected:
  virtual void Awake() { ClearHook(kAwake); }
  virtual void OnEnable() { ClearHook(kOnEnable); }
  virtual void Start() { ClearHook(kStart); }
  virtual void FixedUpdate() { ClearHook(kFixedUpdate); }
  virtual void Update() { ClearHook(kUpdate); }
  virtual void LateUpdate() { ClearHook(kLateUpdate); }
  virtual void OnTriggerEnter(Collider& other) { ClearHook(kOnTriggerEnter); }
  virtual void OnAnimatorIK(int layerIndex) { ClearHook(kOnAnimatorIK); }
  virtual void OnDisable() { ClearHook(kOnDisable); }
  virtual void OnDestroy() { ClearHook(kOnDestroy); }

 private:
  friend class GameObject;
  friend class Scene;

  // A hook's bit stays set until its default (empty) version runs once; the per-frame lists then
  // drop the component, so only components that override a hook pay for it each frame.
  enum Hook : unsigned {
    kAwake = 1u << 0,
    kOnEnable = 1u << 1,
    kStart = 1u << 2,
    kFixedUpdate = 1u << 3,
    kUpdate = 1u << 4,
    kLateUpdate = 1u << 5,
    kOnTriggerEnter = 1u << 6,
    kOnAnimatorIK = 1u << 7,
    kOnDisable = 1u << 8,
    kOnDestroy = 1u << 9,
  };
  void ClearHook(Hook hook) { hooks_ &= ~hook; }
  bool HasHook(Hook hook) const { return (hooks_ & hook) != 0; }

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  void ScheduleCall(const MethodKey& key, std::function<void()> call, float seconds, float repeat);
  void CancelCalls(const MethodKey& key, bool onlyKey);
  bool HasCall(const MethodKey& key) const;

  GameObject* gameObject_ = nullptr;
  unsigned hooks_ = ~0u;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
