#pragma once
// A picture or a plain coloured rectangle; filled images show part of themselves (loading bars,
// health bars, reload rings).
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace ui {

/// A region of a texture: uv is (u0, v0, u1, v1) with v0 at the top row.
struct Sprite {
  render::TextureRef texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};

  explicit operator bool() const { return texture != nullptr; }
  /// Size of the region in texture pixels.
  glm::vec2 pixelSize() const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Radial360 };
  /// Where a fill starts. Horizontal uses Left and Right; Radial360 all four (the angle it starts from).
  enum class FillOrigin { Bottom, Right, Top, Left };

  /// No sprite draws a plain rectangle of `color`.
  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Radial fills sweep clockwise from the origin, or counter-clockwise.
  bool fillClockwise = true;
  /// Fits the sprite inside the rectangle at its own aspect ratio instead of stretching it.
  bool preserveAspect = false;

  /// Fraction shown by a filled image, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  /// Clamps to 0..1 (load progress may overshoot); NaN reads as 0.
  void SetFillAmount(float amount);

  void Populate(DrawBuilder& out, const Placement& placement) const override;

 private:
  Rect DrawnRect(const Rect& rect) const;
  void PopulateHorizontal(DrawBuilder& out, const Placement& placement, const Rect& rect) const;
  void PopulateRadial(DrawBuilder& out, const Placement& placement, const Rect& rect) const;

  float fillAmount_ = 1.0f;
};

}  // namespace ui
