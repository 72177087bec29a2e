#pragma once
// The registry of the on-screen control package: virtual axes ("Horizontal", "Vertical" for the
// move stick, "Horizontal1", "Vertical1" for the look stick; -1 to 1) and virtual buttons
// ("Fire", "Reload", "Jump", "Crouch", "Sprint", "Zoom", "Use", "Next", "Select Weapon 0" to
// "Select Weapon 9"). On-screen joysticks and buttons register their names by driving them; the
// desktop bindings, tests and the bot drive the same names. Reads commit once per engine frame
// (see ControlTable.h).
#include "platform/input/ControlTable.h"

namespace input {

class VirtualInput : public NamedControls<VirtualInput> {};

/// Look turned per count of mouse motion, in seconds of a fully deflected look stick.
constexpr float kMouseLookPerPixel = 0.002f;

}  // namespace input
