#pragma once
// How the keyboard and pad focus shows: a ring around the focused control, and a prompt badge on
// its corner naming what presses it for the device used last (a pad's A as a green disc with
// its letter, the game's font having no circled letters; Enter as a key cap). The way back of a
// dialog carries the badge of B or Escape.
#include "platform/ui/DrawBuilder.h"

namespace ui {

enum class PromptButton { Press, Back };

/// A ring just outside the control's rectangle.
void PopulateFocusRing(DrawBuilder& out, const Placement& placement);
/// The badge of `button` on the control's top left corner for the last device used; nothing
/// after the mouse or a touch.
void PopulatePrompt(DrawBuilder& out, const Placement& placement, PromptButton button);
/// A pad's face button: a disc in the button's colour (A green, B red, X blue, Y yellow) with
/// its letter, `diameter` across (local units).
void PopulatePadButton(DrawBuilder& out, const Placement& placement, glm::vec2 centre, float diameter,
                       char letter);

}  // namespace ui
