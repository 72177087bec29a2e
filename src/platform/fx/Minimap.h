#pragma once
// The corner map of the play area: a rectangle of the ground (x, z) drawn into a rectangle of the
// screen, with a marker for the player, each robot and each pickup. The interface asks Markers() each
// frame and draws them.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace fx {

enum class MarkerKind { Player, Robot, Pickup };

/// Puts its object on the minimap.
class MinimapMarker : public engine::Component {
 public:
  MarkerKind kind = MarkerKind::Robot;
  glm::vec4 color{1.0f};  // straight RGBA

  bool hidden() const { return hidden_; }
  /// A hidden marker stays off the map until shown again, whatever its object does.
  void SetHidden(bool hidden) { hidden_ = hidden; }

 private:
  bool hidden_ = false;
};

/// One marker as the interface draws it.
struct MarkerView {
  MarkerKind kind;
  glm::vec4 color;
  glm::vec2 position;  // screen pixels, origin top-left, y down
  float heading;       // degrees clockwise from the map's up (world +Z) to the object's forward
  bool atEdge;         // the object is outside the mapped area; the marker sits on the map's border
};

class Minimap : public engine::Component {
 public:
  glm::vec2 worldMin{-100.0f, -100.0f};  // metres: the play area's smallest x and z
  glm::vec2 worldMax{100.0f, 100.0f};    // metres: its largest x and z
  glm::vec4 mapRect{16.0f, 16.0f, 200.0f,
                    200.0f};  // screen pixels: x, y of the top-left corner, width, height

  /// Where a world point falls on the map (world +X right, +Z up), kept inside the map.
  glm::vec2 ToMap(const glm::vec3& world) const;
  /// Every shown marker on an active object, in creation order.
  std::vector<MarkerView> Markers() const;
};

}  // namespace fx
