#pragma once
// A pad's face button drawn as a prompt: a disc in the button's colour with its letter. The
// game's font has no circled letters, so the disc stands for "Ⓐ". It sits on a line of text's
// object, at a place in the line that the text leaves free.
#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"

namespace ui {

class PadButtonIcon : public Graphic {
 public:
  /// 'A', 'B', 'X' or 'Y'.
  char letter = 'A';
  /// The disc's centre from the centre of the element's rectangle, and its size, in canvas units.
  glm::vec2 offset{0.0f, 0.0f};
  float diameter = 36.0f;

  PadButtonIcon() { raycastTarget = false; }
  void Populate(DrawBuilder& out, const Placement& placement) const override;
};

}  // namespace ui
