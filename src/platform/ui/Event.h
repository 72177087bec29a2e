#pragma once
// A list of callbacks a control calls when something happens to it (clicked, value changed).
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Calls every listener in the order added. A listener may add or remove listeners; the
  /// change applies from the next call.
  void Invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace ui
