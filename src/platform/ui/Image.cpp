/*
 * Draws a sprite whole, cut to a horizontal share, or as a pie slice, by type and fill amount.
 * Populate first fits the rectangle to the sprite's aspect if asked, and the fills work inside
 * that result. Partial shapes take their uvs from the position within it, so the picture is
 * cropped and not squeezed.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/DrawBuilder.h"

namespace ui {
namespace {

// Counter-clockwise angle in degrees from +X (local +Y is up) of each radial origin.
float OriginAngle(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Bottom:
      return -90.0f;
    case Image::FillOrigin::Right:
      return 0.0f;
    case Image::FillOrigin::Top:
      return 90.0f;
    case Image::FillOrigin::Left:
      return 180.0f;
  }
  return 0.0f;
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 comes out as -90 and is lifted to 270.
  const float w = std::fmod(degrees, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

// Where the ray from the rectangle's centre at `degrees` meets its edge.
glm::vec2 EdgePoint(const Rect& rect, float degrees) {
  const float radians = glm::radians(degrees);
  const glm::vec2 d{std::cos(radians), std::sin(radians)};
  const glm::vec2 half = rect.size() * 0.5f;
  // These are the distances along the ray to the side edges and to the top or bottom; the nearer
  // one is hit first. A ray parallel to a pair of edges gets infinity for it: at 0 degrees in a
  // 200 by 100 rectangle the result lies 100 right of the centre.
  const float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
  const float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
  return rect.center() + d * std::min(sx, sy);
}

}  // namespace

glm::vec2 Sprite::pixelSize() const {
  if (!texture) return {0.0f, 0.0f};
  // A mirrored sprite has swapped uv corners, hence the absolute values.
  return {std::abs(uv.z - uv.x) * texture->width, std::abs(uv.w - uv.y) * texture->height};
}

void Image::SetFillAmount(float amount) {
  // NaN would pass through clamp unchanged, as its comparisons are false.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawnRect(const Rect& rect) const {
  const glm::vec2 spriteSize = sprite.pixelSize();
  if (!preserveAspect || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) return rect;
  const glm::vec2 size = rect.size();
  // The smaller scale fits both ways: a 100 by 50 sprite in 300 by 100 gets 2, so 200 by 100 with
  // 50 free on each side.
  const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
  const glm::vec2 fitted = spriteSize * scale;
  const glm::vec2 min = rect.center() - fitted * 0.5f;
  return {min, min + fitted};
}

void Image::Populate(DrawBuilder& out, const Placement& placement) const {
  const Rect rect = DrawnRect(placement.rect);
  if (type == Type::Simple || fillAmount_ >= 1.0f) {
    out.Rectangle(sprite.texture, placement, rect, sprite.uv, drawColor());
  } else if (fillAmount_ > 0.0f) {
    if (fillMethod == FillMethod::Horizontal)
      PopulateHorizontal(out, placement, rect);
    else
      PopulateRadial(out, placement, rect);
  }
}

void Image::PopulateHorizontal(DrawBuilder& out, const Placement& placement, const Rect& rect) const {
  Rect shown = rect;
  const float width = rect.size().x * fillAmount_;
  if (fillOrigin == FillOrigin::Right)
    shown.min.x = rect.max.x - width;
  else
    shown.max.x = rect.min.x + width;
  // Local y points up while uv y grows downward, so the uv minimum is read at the top left.
  const glm::vec2 uvMin = UvAt(rect, sprite.uv, {shown.min.x, rect.max.y});
  const glm::vec2 uvMax = UvAt(rect, sprite.uv, {shown.max.x, rect.min.y});
  out.Rectangle(sprite.texture, placement, shown, {uvMin, uvMax}, drawColor());
}

// A pie slice clipped to the rectangle: a fan from the centre through the start point, every
// corner the sweep passes and the end point. Between two of those the edge is straight, so each
// triangle of the fan is exact.
void Image::PopulateRadial(DrawBuilder& out, const Placement& placement, const Rect& rect) const {
  const float start = OriginAngle(fillOrigin);
  const float sweep = fillAmount_ * 360.0f;
  const float direction = fillClockwise ? -1.0f : 1.0f;
  std::vector<float> steps{0.0f};
  const glm::vec2 c = rect.center();
  for (glm::vec2 corner :
       {rect.min, rect.max, glm::vec2{rect.min.x, rect.max.y}, glm::vec2{rect.max.x, rect.min.y}}) {
    const float angle = glm::degrees(std::atan2(corner.y - c.y, corner.x - c.x));
    // How far the sweep turns before reaching this corner. In a square filled clockwise from the
    // top, the top right corner at 45 degrees gives 45 and the top left gives 315, so a quarter
    // fill keeps only the first. The strict test leaves out corners at the start or end, which are
    // added anyway.
    const float step = Wrap360(direction * (angle - start));
    if (step > 0.0f && step < sweep) steps.push_back(step);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);

  const glm::vec4 color = drawColor();
  std::vector<render::Vertex2D> vertices{{placement.ToScreen(c), UvAt(rect, sprite.uv, c), color}};
  std::vector<std::uint32_t> indices;
  for (float step : steps) {
    const glm::vec2 p = EdgePoint(rect, start + direction * step);
    vertices.push_back({placement.ToScreen(p), UvAt(rect, sprite.uv, p), color});
  }
  // Vertex 0 is the centre; that quarter fill has three edge points and so two triangles.
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0u, i, i + 1});
  out.Mesh(sprite.texture, vertices, indices);
}

}  // namespace ui
