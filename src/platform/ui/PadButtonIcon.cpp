/*
 * Places a lettered disc relative to the rectangle's centre and leaves the drawing to
 * PopulatePadButton.
 */
#include "platform/ui/PadButtonIcon.h"

#include "platform/ui/FocusRing.h"

namespace ui {

void PadButtonIcon::Populate(DrawBuilder& out, const Placement& placement) const {
  PopulatePadButton(out, placement, placement.rect.center() + offset, diameter, letter);
}

}  // namespace ui
