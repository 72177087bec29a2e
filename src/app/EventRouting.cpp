#include "app/EventRouting.h"

#include <SDL.h>

#include "app/DemoRecorder.h"
#include "app/LevelFocus.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/PointerInput.h"

namespace app {
namespace {

bool IsDesktopMouse(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
      return event.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
      return event.wheel.which != SDL_TOUCH_MOUSEID;
    default:
      return false;
  }
}

}  // namespace

void EventRouting::Route(const SDL_Event& event) {
  input::NoteDevice(event);
  if (event.type == SDL_FINGERDOWN) pausedWhileLooking_ = false;  // the player went over to touch
  if (captured_ && event.type == SDL_FINGERDOWN) SetCaptured(false);
  if (captured_ && IsDesktopMouse(event)) {
    input::HandleSdlEvent(event, true);
    return;
  }
  if (ui::HandleSdlEvent(event)) return;
  if (event.type == SDL_MOUSEBUTTONDOWN && IsDesktopMouse(event) && !captured_ && LevelIsPlaying()) {
    SetCaptured(true);
    return;
  }
  input::HandleSdlEvent(event, false);
}

void EventRouting::AfterFrame() {
  if (captured_ && !LevelIsPlaying()) {
    pausedWhileLooking_ = LevelIsPaused();
    SetCaptured(false);  // dialogs need the pointer
  } else if (!captured_ && pausedWhileLooking_ && LevelIsPlaying()) {
    SetCaptured(true);  // resumed: the view turns again without a click
  }
  if (!LevelIsPaused()) pausedWhileLooking_ = false;  // left the level, or it went on
}

void EventRouting::FocusLost() {
  const bool looking = captured_;
  captured_ = false;
  input::InputScheme::SetMouseLooking(false);
  PauseForFocusLoss();  // a demo records it: it is no input the replay could see
  pausedWhileLooking_ = looking && LevelIsPaused();
}

void EventRouting::SetCaptured(bool captured) {
  captured_ = captured;
  input::InputScheme::SetMouseLooking(captured);
  // A trigger held as the pointer comes back lets go; the release would reach a widget.
  if (!captured) input::VirtualInput::table().ReleaseAll(input::Source::Mouse);
  if (captureMouse) captureMouse(captured);
}

}  // namespace app
