#pragma once
// An object of a scene: a name, a transform, an active flag and the components it owns.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Free-form label the game groups objects by ("Player", "Enemy").
  std::string tag;
  /// Collision and ray layer, 0 to 31.
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides this object and its children; components hear OnEnable / OnDisable, and
  /// routines of every component below end when the object goes inactive.
  void SetActive(bool active);
  /// True from Destroy until the object is gone at the end of the frame.
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  /// This object first, then its children depth first; inactive children are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Shared with every handle to this object; handles read empty once it is gone.
  const std::shared_ptr<char>& lifeToken() const { return life_; }

 private:
  friend class Transform;
  friend class Scene;
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(found, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void Reparent(Transform* parent, bool worldPositionStays);

  Scene* scene_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
  bool activeSelf_ = true;
  bool awakened_ = false;  // the engine has brought this object to life (Awake may be pending)
  bool destroyed_ = false;
};

/// A reference to an object or component that can be destroyed during play (robots, pickups,
/// projectiles). It reads empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor): a handle is a pointer
  void Reset(T* target = nullptr) {
    target_ = target;
    life_ = target ? LifeOf(target) : std::weak_ptr<char>{};
  }
  T* get() const { return (target_ && !life_.expired() && !DestroyedOf(target_)) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  static std::weak_ptr<char> LifeOf(T* t) {
    if constexpr (std::is_base_of_v<GameObject, T>)
      return t->lifeToken();
    else
      return t->gameObject().lifeToken();
  }
  static bool DestroyedOf(T* t) {
    if constexpr (std::is_base_of_v<GameObject, T>)
      return t->destroyed();
    else
      return t->gameObject().destroyed();
  }
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
