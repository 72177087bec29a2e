#pragma once
// Where an interface element sits: a rectangle anchored in its parent's rectangle. Layout values
// are canvas units with +Y up (anchor (0, 0) is the parent's lower-left corner), as the scenes
// are authored; what comes out is in screen pixels with +Y down, as the pointer and the draw
// list use. The object's Transform adds scale and rotation about the pivot (interface tweens
// pulse and turn elements that way); its position is not used.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Canvas;

/// An axis-aligned rectangle.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// An element's rectangle in its own frame (canvas units, +Y up) and the map from that frame to
/// screen pixels.
struct Placement {
  Rect rect;
  glm::mat3 toScreen{1.0f};
  /// Screen pixels per canvas unit of the root canvas (before any element scale).
  float canvasScale = 1.0f;

  glm::vec2 ToScreen(glm::vec2 local) const;
  glm::vec2 ToLocal(glm::vec2 screen) const;
  /// Screen-pixel bounds of the rectangle after scale and rotation.
  Rect ScreenBounds() const;
  bool ContainsScreenPoint(glm::vec2 screen) const { return rect.Contains(ToLocal(screen)); }
  /// Pixels per local unit along each axis (canvas scale times element scales).
  glm::vec2 PixelsPerUnit() const;
};

class RectTransform : public engine::Component {
 public:
  /// Corners of the anchor box as fractions of the parent's rectangle.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  /// The point, as a fraction of this rectangle, that sits at the anchored position.
  glm::vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor box's pivot point, in canvas units.
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  /// Size beyond the anchor box, in canvas units (the size itself when the anchors meet).
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// Fills the parent: anchors at the corners, no offset.
  void Stretch();

  /// Computed now from the root canvas down; valid under a canvas only.
  Placement placement() const;
  Rect screenRect() const { return placement().ScreenBounds(); }
  /// The outermost canvas above this element, or nullptr.
  Canvas* canvas() const;

  /// The whole screen as the root of `canvas`.
  static Placement CanvasPlacement(const Canvas& canvas);
  /// `object` placed inside `parent`; an object without a RectTransform fills its parent.
  static Placement Place(const Placement& parent, const engine::GameObject& object);
};

/// The outermost canvas at or above `object`, or nullptr.
Canvas* RootCanvasOf(const engine::GameObject& object);

}  // namespace ui
