#pragma once
// Draws a minimap's markers: the graphic's colour fills its rectangle as the backdrop, each robot
// and pickup is a dot of its marker's colour and the player an arrow pointing where it faces. The
// minimap's own screen rectangle only scales the markers: they are drawn across this element's
// rectangle wherever the layout puts it.
#include "platform/ui/Graphic.h"

namespace fx {
class Minimap;
}

namespace ui {

class MinimapView : public Graphic {
 public:
  /// The markers' source; without one only the backdrop is drawn.
  const fx::Minimap* minimap = nullptr;
  /// Side of a dot, canvas units; the player's arrow is twice as long.
  float dotSize = 8.0f;

  // A map never takes a touch meant for the controls or the look area under it.
  MinimapView() { raycastTarget = false; }

  void Populate(DrawBuilder& out, const Placement& placement) const override;
};

}  // namespace ui
