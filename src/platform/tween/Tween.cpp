/*
 * Static entry points that check the target and pass the request to the TweenSystem of its scene;
 * no state is kept here. The starting calls differ only in the kind and the relative flag they
 * hand to Start, while Stop and Count accept a scene that has no such system.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace tween {
namespace {

void Start(Kind kind, bool relative, engine::GameObject* target, const Args& args) {
  if (!target) {
    engine::Debug::LogWarning("Tween started without an object; ignored");
    return;
  }
  // Leaves quietly, unlike the null case, so starting a tween on an object already destroyed logs
  // nothing.
  if (target->destroyed()) return;
  target->scene().System<TweenSystem>().Start(kind, relative, *target, args);
}

}  // namespace

void Tween::MoveTo(engine::GameObject* target, const Args& args) { Start(Kind::Move, false, target, args); }
// The relative flag makes the system read "amount" instead of "position"; RotateBy and ScaleBy
// work the same way.
void Tween::MoveBy(engine::GameObject* target, const Args& args) { Start(Kind::Move, true, target, args); }
void Tween::RotateTo(engine::GameObject* target, const Args& args) {
  Start(Kind::Rotate, false, target, args);
}
void Tween::RotateBy(engine::GameObject* target, const Args& args) {
  Start(Kind::Rotate, true, target, args);
}
void Tween::ScaleTo(engine::GameObject* target, const Args& args) { Start(Kind::Scale, false, target, args); }
void Tween::ScaleBy(engine::GameObject* target, const Args& args) { Start(Kind::Scale, true, target, args); }
void Tween::ValueTo(engine::GameObject* target, const Args& args) { Start(Kind::Value, false, target, args); }

void Tween::Stop(engine::GameObject* target) {
  if (!target) return;
  // No kind given means that tweens of all kinds are ended.
  if (auto* system = target->scene().FindSystem<TweenSystem>()) system->Stop(*target, std::nullopt);
}

void Tween::Stop(engine::GameObject* target, Kind kind) {
  if (!target) return;
  if (auto* system = target->scene().FindSystem<TweenSystem>()) system->Stop(*target, kind);
}

int Tween::Count(const engine::GameObject* target) {
  if (!target) return 0;
  const auto* system = target->scene().FindSystem<TweenSystem>();
  return system ? system->Count(*target) : 0;
}

}  // namespace tween
