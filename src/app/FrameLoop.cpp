/*
 * Ties the window's events to the mouse routing and runs each frame in a fixed order: events,
 * engine tick, then the routing's reaction to the state that tick left.
 */
#include "app/FrameLoop.h"

#include <utility>

#include "app/DemoRecorder.h"
#include "platform/engine/Application.h"
#include "platform/ui/Canvas.h"

namespace app {

FrameLoop::FrameLoop(std::function<void(bool captured)> captureMouse) {
  routing_.captureMouse = std::move(captureMouse);
  // These callbacks keep `this`, so the loop must stay at one address.
  events_.onEvent = [this](const SDL_Event& event) { routing_.Route(event); };
  events_.onFocusLost = [this] { routing_.FocusLost(); };
  events_.onEnterBackground = [this] { routing_.FocusLost(); };
  events_.onResized = [](int width, int height) { ui::Canvas::SetScreenSize(width, height); };
}

bool FrameLoop::Step(float realSeconds) {
  if (!events_.Poll() || engine::Application::quitRequested()) return false;
  TickFrame(realSeconds);
  routing_.AfterFrame();
  return true;
}

}  // namespace app
