/*
 * Fills the backdrop, then places each marker by turning its position into a fraction of the map's
 * screen rectangle and spreading that fraction over the element's own rectangle.
 */
#include "platform/ui/MinimapView.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/fx/Minimap.h"
#include "platform/ui/DrawBuilder.h"

namespace ui {
namespace {

// Where a marker falls in `rect` (+Y up), from its place in the minimap's screen rectangle (+Y down).
glm::vec2 InRect(const fx::Minimap& map, const Rect& rect, glm::vec2 onMap) {
  // The floor keeps an empty map rectangle from dividing by zero.
  const glm::vec2 size{std::max(map.mapRect.z, 1e-3f), std::max(map.mapRect.w, 1e-3f)};
  // Markers outside the map end up on its border. The flip below puts a fraction of 0.25 from the
  // top a quarter of the height under rect.max.y.
  const glm::vec2 f = glm::clamp((onMap - glm::vec2(map.mapRect.x, map.mapRect.y)) / size, 0.0f, 1.0f);
  return {rect.min.x + f.x * rect.size().x, rect.max.y - f.y * rect.size().y};
}

void Arrow(DrawBuilder& out, const Placement& placement, glm::vec2 at, float heading, float length,
           const glm::vec4& color) {
  // Heading 0 points up and 90 points right, where `ahead` is (1, 0) and `side` is (0, -1). At
  // length 16 the tip lies 8 units ahead and the tail corners 8 behind and 5.6 to either side.
  const float radians = glm::radians(heading);
  const glm::vec2 ahead{std::sin(radians), std::cos(radians)};  // clockwise from up
  const glm::vec2 side{ahead.y, -ahead.x};
  const glm::vec2 corners[] = {at + ahead * (length * 0.5f),
                               at - ahead * (length * 0.5f) + side * (length * 0.35f),
                               at - ahead * (length * 0.5f) - side * (length * 0.35f)};
  render::Vertex2D vertices[3];
  for (int i = 0; i < 3; ++i) vertices[i] = {placement.ToScreen(corners[i]), glm::vec2(0.0f), color};
  const std::uint32_t indices[] = {0, 1, 2};
  out.Mesh(nullptr, vertices, indices);
}

}  // namespace

void MinimapView::Populate(DrawBuilder& out, const Placement& placement) const {
  const Rect& rect = placement.rect;
  out.Rectangle(nullptr, placement, rect, {0.0f, 0.0f, 1.0f, 1.0f}, drawColor());
  if (!minimap) return;
  // Used as an inset on both axes: at the default size of 8, dot centres stay 4 units from the
  // edges.
  const float half = dotSize * 0.5f;
  for (const fx::MarkerView& marker : minimap->Markers()) {
    const glm::vec2 at = InRect(*minimap, rect, marker.position);
    const glm::vec4 color = marker.color * tint;
    if (marker.kind == fx::MarkerKind::Player) {
      Arrow(out, placement, at, marker.heading, dotSize * 2.0f, color);
    } else {
      // Kept whole inside the backdrop, so a marker on the border still reads as a dot.
      const glm::vec2 c = glm::clamp(at, rect.min + half, rect.max - half);
      out.Rectangle(nullptr, placement, {c - half, c + half}, {0.0f, 0.0f, 1.0f, 1.0f}, color);
    }
  }
}

}  // namespace ui
