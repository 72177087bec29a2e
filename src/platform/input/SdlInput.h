#pragma once
// Desktop and gamepad bindings (platform-internal: includes SDL). The window's event loop hands
// every event here; headless runs never call it and drive the same names by script.
//
// Keyboard: the player's bindings (KeyBindings.h: W A S D and the arrows move, Space jumps, E
// uses, ...); Escape and a phone's back key -> engine button "Pause", F5 -> "Full Screen".
// Mouse, only while the window has captured it for looking (in play; otherwise the mouse is the
// pointer for menus and on-screen controls): motion -> virtual axes "Horizontal1"/"Vertical1"
// as a rate, so that axis times the frame's seconds turns kMouseLookPerPixel per pixel at time
// scale 1 (beyond the on-screen range of -1..1 for a fast flick); left button "Fire", right
// button "Zoom". The wheel -> engine axis "Mouse Scroll Wheel", in notches per frame.
// Gamepad (SDL game controller mapping): left stick "Horizontal"/"Vertical", right stick
// "Horizontal1"/"Vertical1", right trigger "Fire", left trigger "Zoom", A "Jump", B "Crouch",
// X "Reload", Y "Use", right shoulder "Next", left stick click "Sprint", Start "Pause", D-pad
// -> engine axes "Xbox Dpad X"/"Xbox Dpad Y". Losing focus or a gamepad lets go of everything
// that device held.
#include <SDL.h>

#include "platform/input/VirtualInput.h"  // kMouseLookPerPixel

namespace input {

/// `mouseLooks`: the mouse is captured, so its motion turns the view and its buttons fire.
void HandleSdlEvent(const SDL_Event& event, bool mouseLooks);
/// Switches the input scheme (InputScheme.h) by the device an event came from.
void NoteDevice(const SDL_Event& event);
/// Starts SDL's game controller support, so pads send their arrival and their input (SDL then
/// reports the pads already plugged in); false, with a warning, when it cannot start (the game
/// plays on without).
bool OpenGamepads();
/// Closes the gamepads opened on their arrival and stops the support (before SDL_Quit).
void CloseGamepads();

}  // namespace input
