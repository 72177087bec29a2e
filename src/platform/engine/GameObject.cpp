/*
 * Keeps an object's place in the tree, its active state and its components, and reports changes to
 * the scene, which runs the hooks that follow from them.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Taken before the flag changes, so the scene can compare. Under an inactive parent both states
  // are false and no hook runs.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  scene_->OnActivityChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Back pointer and ownership are in place before the scene hears of the component, because it
  // may run Awake at once.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(c);
}

void GameObject::Reparent(Transform* parent, bool worldPositionStays) {
  if (parent == transform_.parent_ || parent == &transform_) return;
  if (parent && parent->IsChildOf(transform_)) return;  // would make a loop
  const bool was = activeInHierarchy();
  // The world pose has to be read while the old parent still applies.
  const glm::vec3 position = transform_.position();
  const glm::quat rotation = transform_.rotation();
  if (Transform* old = transform_.parent_) std::erase(old->children_, &transform_);
  transform_.parent_ = parent;
  if (parent) parent->children_.push_back(&transform_);
  transform_.Moved();
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  scene_->OnActivityChanged(*this, was);
}

}  // namespace engine
