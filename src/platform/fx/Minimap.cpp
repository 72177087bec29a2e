/*
 * Projects ground positions onto the map rectangle and lists the markers to draw. Markers takes
 * its positions from ToMap, which clamps, but works out the unclamped fractions itself to tell
 * which objects lie outside the area.
 */
#include "platform/fx/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"

namespace fx {
namespace {

// The fraction (0..1) of `v` along [lo, hi]; the middle for an empty or reversed range.
float Fraction(float v, float lo, float hi) {
  if (!(hi > lo) || !std::isfinite(v)) return 0.5f;
  return (v - lo) / (hi - lo);
}

}  // namespace

glm::vec2 Minimap::ToMap(const glm::vec3& world) const {
  const float across = std::clamp(Fraction(world.x, worldMin.x, worldMax.x), 0.0f, 1.0f);
  const float up = std::clamp(Fraction(world.z, worldMin.y, worldMax.y), 0.0f, 1.0f);
  // Screen y grows downward, so `up` is flipped. With the default rectangles, world (50, 50) in x
  // and z gives 0.75 each way and lands at pixel (166, 66).
  return {mapRect.x + across * mapRect.z, mapRect.y + (1.0f - up) * mapRect.w};
}

std::vector<MarkerView> Minimap::Markers() const {
  std::vector<MarkerView> views;
  for (const MinimapMarker* m : scene().FindObjectsOfType<MinimapMarker>()) {
    if (m->hidden() || !m->enabled()) continue;
    const engine::Transform& t = m->transform();
    const glm::vec3 p = t.position();
    const float across = Fraction(p.x, worldMin.x, worldMax.x);
    const float up = Fraction(p.z, worldMin.y, worldMax.y);
    const glm::vec3 f = t.forward();
    // Taking x before z measures the angle from +Z: forward along +Z gives 0 degrees, along +X
    // gives 90, along -X gives -90.
    views.push_back({m->kind, m->color, ToMap(p), glm::degrees(std::atan2(f.x, f.z)),
                     across < 0.0f || across > 1.0f || up < 0.0f || up > 1.0f});
  }
  return views;
}

}  // namespace fx
