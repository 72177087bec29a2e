#pragma once
// What tells the player they are hurt and from where: a red frame round the screen's edge that
// flares with each hit and fades, pulsing while health is low, and markers on a ring about the
// crosshair, each pointing where a recent hit came from (up for ahead, down for behind, and so on
// round) and turning as the player turns, for about a second. Hits from one robot, or from one
// spot, share a marker, so robots firing from two sides show two; with more attackers than
// markers the oldest marker moves. A marker is a red dart, a shape no hit mark has.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace kit {
struct DamageInfo;
class FpsPlayer;
}  // namespace kit
namespace ui {
class Image;
}

class DamageIndicator : public engine::Component {
 public:
  /// The player: its eyes give the way the view faces, its hit points the warning.
  kit::FpsPlayer* player = nullptr;
  /// The red frame, stretched over the screen; its sprite is clear away from the edges.
  ui::Image* edge = nullptr;
  /// The markers: each turns about the crosshair, its child dart sitting above the centre and
  /// pointing outward.
  std::vector<engine::GameObject*> directions;
  /// Real seconds the frame's flare and a marker take to fade after a hit.
  float fadeSeconds = 1.0f;
  /// Below this fraction of full health the frame pulses.
  float lowHealthFraction = 0.25f;
  /// Pulses per second while health is low.
  float pulseRate = 1.5f;
  /// The frame's opacity at a hit.
  float flareOpacity = 0.75f;

  /// Degrees from the view's heading to where the latest hit came from, clockwise seen from
  /// above: 0 ahead, 90 right, 180 behind.
  float directionDegrees() const;
  /// Markers on screen now.
  int directionsShown() const;
  /// The frame's opacity now.
  float edgeOpacity() const;

 protected:
  /// Takes the kit's reports of the player's damage for this scene.
  void Awake() override;
  /// Late, so a hit taken in this frame's updates shows in this frame.
  void LateUpdate() override;

 public:
  void OnDamage(const kit::DamageInfo& damage);

 private:
  struct Marker {
    engine::Ref<engine::GameObject> attacker;  // followed while it lives
    glm::vec3 source{0.0f};
    float since = 1e9f;  // real seconds since its last hit
    float degrees = 0.0f;
  };
  Marker* MarkerFor(const kit::DamageInfo& damage, const glm::vec3& source);
  std::vector<Marker> markers_;  // one per entry of directions
  float sinceHit_ = 1e9f;        // real seconds
  float pulse_ = 0.0f;           // real seconds of low health
};
