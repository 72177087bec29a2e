#pragma once
// Update callbacks a component offers under a name, so that a value tween can call it by that name:
// Hash(..., "onupdatetarget", gameObject, "onupdate", "MoveUI"). A component derives from Receiver
// next to engine::Component and registers its callbacks in Awake:
//
//   RegisterTweenCallback("MoveUI", tween::Vec2Callback([this](glm::vec2 p) { MoveUI(p); }));
//
// The tween looks the name up on the components of its update target when it begins, and stops
// silently if that object goes away.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tween/Args.h"

namespace tween {

using UpdateCallback = std::variant<FloatCallback, Vec2Callback, Vec3Callback>;

class Receiver {
 public:
  virtual ~Receiver() = default;
  const UpdateCallback* FindTweenCallback(std::string_view name) const {
    for (const auto& [n, callback] : callbacks_)
      if (n == name) return &callback;
    return nullptr;
  }

 protected:
  void RegisterTweenCallback(std::string name, UpdateCallback callback) {
    callbacks_.emplace_back(std::move(name), std::move(callback));
  }

 private:
  std::vector<std::pair<std::string, UpdateCallback>> callbacks_;
};

}  // namespace tween
