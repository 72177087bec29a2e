#pragma once
// The engine's own input: buttons and axes by name, fed from the keyboard, the mouse, a gamepad
// (see SdlInput.h for the desktop bindings) or a script. Names: "Forward", "Back", "Left",
// "Right", "Pause", "Full Screen", "Prone", "Melee Attack", "Mouse Scroll Wheel",
// "Xbox Dpad X", "Xbox Dpad Y". Reads commit once per engine frame (see ControlTable.h).
#include "platform/input/ControlTable.h"

namespace input {

class Input : public NamedControls<Input> {};

}  // namespace input
