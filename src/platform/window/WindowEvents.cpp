/*
 * Drains SDL's queue in one call, reacting to quit, focus, background and size events before
 * handing each event, those included, to onEvent. Callbacks run inside Poll, and unset ones are
 * skipped. A quit does not end the loop: events queued behind it are still handled, and the false
 * result comes once the queue is empty.
 */
#include "platform/window/WindowEvents.h"

#include <SDL.h>

#include <algorithm>

namespace window {
namespace {

void ReleaseMouse() { SDL_SetRelativeMouseMode(SDL_FALSE); }

void ReportSize(const SDL_WindowEvent& event, const std::function<void(int, int)>& onResized) {
  // The window may be gone by the time its event is read; the size change is then dropped.
  SDL_Window* window = SDL_GetWindowFromID(event.windowID);
  if (!window || !onResized) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);  // the window size where it has no GL drawable
  onResized(std::max(w, 1), std::max(h, 1));
}

}  // namespace

bool WindowEvents::Poll() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ReleaseMouse();
        if (onEnterBackground) onEnterBackground();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseMouse();
            if (onFocusLost) onFocusLost();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            ReleaseMouse();
            if (onEnterBackground) onEnterBackground();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            ReportSize(e.window, onResized);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    if (onEvent) onEvent(e);
  }
  return open;
}

}  // namespace window
