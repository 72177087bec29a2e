#pragma once
// The window's mouse, touch, wheel, key and text events, turned into event-system calls.
// Platform-internal: the app's frame loop calls it for every SDL event.
union SDL_Event;

namespace ui {

/// Returns true when the interface used the event (the game's own input should skip it).
bool HandleSdlEvent(const SDL_Event& event);

}  // namespace ui
