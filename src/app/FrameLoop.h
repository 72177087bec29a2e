#pragma once
// The body of the window loop: the game's window and the tests that play it through SDL's queue
// both run their frames here, so a step added to a frame reaches both.
#include <functional>

#include "app/EventRouting.h"
#include "platform/window/WindowEvents.h"

namespace app {

class FrameLoop {
 public:
  /// `captureMouse` takes or frees the mouse (the window's relative mode).
  explicit FrameLoop(std::function<void(bool captured)> captureMouse);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  /// One frame: the events waiting in SDL's queue through the window's handling (focus lost and
  /// minimised pause a level in play, a new size lays the interface out again) and the routing,
  /// then one engine frame of `realSeconds` (`TickFrame`) and the routing's step after it. False,
  /// with no frame run, once the player closed the window or the game asked to quit.
  bool Step(float realSeconds);

  const EventRouting& routing() const { return routing_; }

 private:
  EventRouting routing_;
  window::WindowEvents events_;
};

}  // namespace app
