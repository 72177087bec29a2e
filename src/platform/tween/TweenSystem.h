#pragma once
// Runs a scene's tweens. It advances them in the scene's end-of-frame phase, after every Update and
// LateUpdate and before the frame is drawn: one place, in start order, so the drawn frame shows every
// tween at this frame's time whatever order the components ran in.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Args.h"
#include "platform/tween/Receiver.h"
#include "platform/tween/Tween.h"

namespace tween {

class TweenSystem : public engine::SceneSystem {
 public:
  explicit TweenSystem(engine::Scene&) {}

  void EndOfFrame() override;
  void OnObjectDestroyed(engine::GameObject& object) override;

  /// `relative`: the By form (MoveBy, RotateBy, ScaleBy).
  void Start(Kind kind, bool relative, engine::GameObject& target, const Args& args);
  void Stop(const engine::GameObject& target, std::optional<Kind> kind);
  int Count(const engine::GameObject& target) const;

 private:
  struct Running {
    Kind kind = Kind::Move;
    bool relative = false;
    const engine::GameObject* object = nullptr;  // identity only; reached through `target`
    engine::Ref<engine::GameObject> target;
    Args args;  // read again when the tween begins, after its delay
    float delayLeft = 0.0f;
    bool ignoreTimeScale = false;
    EaseType ease = kDefaultEase;
    LoopType loop = LoopType::None;
    bool isLocal = false;
    bool begun = false;
    bool stopped = false;
    float duration = 0.0f;  // seconds
    double elapsed = 0.0;
    glm::vec3 from{0.0f}, to{0.0f};
    int dims = 3;  // value tweens: 1 number, 2 or 3 vector
    std::optional<UpdateCallback> callback;
    bool namedCallback = false;  // the callback lives on `callbackOwner`
    engine::Ref<engine::GameObject> callbackOwner;
  };

  bool Begin(Running& r, engine::GameObject& object);
  bool BeginValue(Running& r, engine::GameObject& object);
  void Advance(Running& r, engine::GameObject& object, float dt);
  void Apply(Running& r, engine::GameObject& object, float eased);

  std::vector<std::unique_ptr<Running>> running_;  // pointers stay put while callbacks start tweens
};

}  // namespace tween
