#pragma once
// Calls a component offers to the animation events of the clips playing on its object. A component
// derives from EventReceiver next to engine::Component and registers its calls in Awake:
//
//   RegisterAnimationEvent("Explode", [this] { Explode(); });
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace anim {

class EventReceiver {
 public:
  virtual ~EventReceiver() = default;
  /// Runs the call registered under `function`; false when there is none.
  bool ReceiveAnimationEvent(std::string_view function) {
    for (auto& [name, call] : calls_)
      if (name == function) {
        call();
        return true;
      }
    return false;
  }

 protected:
  void RegisterAnimationEvent(std::string function, std::function<void()> call) {
    calls_.emplace_back(std::move(function), std::move(call));
  }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

}  // namespace anim
