#pragma once
// Something the interface draws on a RectTransform: images, text, the touch controls.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class DrawBuilder;

class Graphic : public engine::Component {
 public:
  /// Straight-alpha colour, multiplied into the texture.
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Whether the pointer can land on this graphic (and so on the controls above it).
  bool raycastTarget = true;
  /// Multiplies `color`; the control using this graphic sets it (hover, pressed, greyed out).
  glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};

  glm::vec4 drawColor() const { return color * tint; }
  /// Appends this graphic's triangles for `placement` (its RectTransform placed this frame).
  virtual void Populate(DrawBuilder& out, const Placement& placement) const = 0;
  /// Whether `screen` (pixels) lands on this graphic.
  virtual bool Raycast(glm::vec2 screen, const Placement& placement) const {
    return placement.ContainsScreenPoint(screen);
  }
};

/// Drawing that an element adds on top of its children (an input field's caret).
class ChildOverlay {
 public:
  virtual ~ChildOverlay() = default;
  virtual void PopulateOverlay(DrawBuilder& out, const Placement& placement) const = 0;
};

}  // namespace ui
