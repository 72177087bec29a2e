#pragma once
// What the game's window does with SDL's queue once a frame, apart from drawing: quit, focus and
// background changes (each lets the captured mouse go first), size changes, then every event to
// `onEvent`. It needs no window of its own, so tests on SDL's dummy video driver take exactly the
// window's steps.
#include <functional>

union SDL_Event;  // handed to event listeners (input, text entry); only platform code reads it

namespace window {

class WindowEvents {
 public:
  std::function<void()> onFocusLost;
  std::function<void()> onEnterBackground;  // minimised, or the system sent the app away
  std::function<void(int drawableWidth, int drawableHeight)> onResized;
  /// Every event, after the window's own handling; input and text entry listen here.
  std::function<void(const SDL_Event&)> onEvent;

  /// Handles the pending events; false once the player closed the window.
  bool Poll();
};

}  // namespace window
