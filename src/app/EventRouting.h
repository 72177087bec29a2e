#pragma once
// Where the window loop sends each SDL event. While the mouse is captured for looking, its
// buttons and motion are the game's only: no interface widget hears them at the hidden cursor's
// position. Otherwise the interface comes first, a click into the world during play takes the
// mouse (that click does not fire), and whatever the interface leaves goes to the game's input.
#include <functional>

union SDL_Event;

namespace app {

class EventRouting {
 public:
  /// Captures or frees the mouse in the window; the routing keeps its own record of the state.
  std::function<void(bool captured)> captureMouse;

  void Route(const SDL_Event& event);
  /// Once a frame after the engine ran (`TickFrame`, which also toggles the pause on Escape): a
  /// level that is not in play (a dialog, the pause) gets the pointer back, and a level that
  /// resumes from a pause that took the mouse takes it again at once.
  void AfterFrame();
  /// The window lost focus or went to the background: it has already let the mouse go, and a
  /// level in play pauses (and takes the mouse again when resumed).
  void FocusLost();

  bool mouseCaptured() const { return captured_; }

 private:
  void SetCaptured(bool captured);
  bool captured_ = false;
  /// The pause took the mouse from the look; resuming gives it back.
  bool pausedWhileLooking_ = false;
};

}  // namespace app
