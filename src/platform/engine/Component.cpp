/*
 * Passes a component's requests on to the scene of its game object, naming itself as the owner of
 * its coroutines and delayed calls. Beyond the enabled setting, little is decided here.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Stored before the scene is told, so code the scene runs from here already sees the new
  // setting.
  enabled_ = enabled;
  if (enabled)
    scene().EnableComponent(*this);
  else
    scene().DisableComponent(*this);
}

// Reads a separate flag from the enabled_ setting, so the two can differ.
bool Component::isActiveAndEnabled() const { return enabledCalled_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
  return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { scene().StopRoutine(handle); }
void Component::StopAllCoroutines() { scene().StopRoutinesOf(*this); }

void Component::ScheduleCall(const MethodKey& key, std::function<void()> call, float seconds, float repeat) {
  scene().ScheduleCall(*this, key, std::move(call), seconds, repeat);
}
void Component::CancelCalls(const MethodKey& key, bool onlyKey) {
  // A null key stands for all of this component's calls.
  scene().CancelCalls(*this, onlyKey ? &key : nullptr);
}
bool Component::HasCall(const MethodKey& key) const { return scene().HasCall(*this, key); }

}  // namespace engine
