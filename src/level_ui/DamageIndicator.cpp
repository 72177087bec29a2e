/*
 * Turns the kit's damage reports into an opacity for the edge frame and an angle for each marker
 * on the ring. Awake installs the hook and sizes the marker store, OnDamage only records a hit's
 * attacker and source and sets its age to zero, and LateUpdate does the ageing, aiming and
 * showing. Ages run in unscaled time, so fades go on while the level is frozen.
 */
#include "level_ui/DamageIndicator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/KitHooks.h"
#include "platform/ui/Image.h"

namespace {

// Hits without a known attacker (blasts) this close together share a marker, metres.
constexpr float kSameSpot = 2.0f;

const engine::Transform& EyesOf(const kit::FpsPlayer& player) {
  const engine::Transform* eyes = player.transform().Find("MainCamera");
  return eyes ? *eyes : player.transform();
}

}  // namespace

void DamageIndicator::Awake() {
  // LateUpdate indexes directions by marker number, so that list must be filled before this runs
  // and must not shrink afterwards.
  markers_.assign(directions.size(), Marker{});
  engine::Ref<DamageIndicator> self(this);
  // The hook holds a Ref rather than a bare pointer, so a report that comes after this component
  // is gone is dropped.
  scene().System<kit::KitHooks>().onPlayerDamaged = [self](const kit::DamageInfo& damage, float) {
    if (DamageIndicator* indicator = self.get()) indicator->OnDamage(damage);
  };
}

float DamageIndicator::directionDegrees() const {
  const auto latest = std::min_element(markers_.begin(), markers_.end(),
                                       [](const Marker& a, const Marker& b) { return a.since < b.since; });
  return latest == markers_.end() ? 0.0f : latest->degrees;
}

int DamageIndicator::directionsShown() const {
  return static_cast<int>(std::count_if(directions.begin(), directions.end(),
                                        [](const engine::GameObject* d) { return d && d->activeSelf(); }));
}

float DamageIndicator::edgeOpacity() const { return edge ? edge->color.a : 0.0f; }

DamageIndicator::Marker* DamageIndicator::MarkerFor(const kit::DamageInfo& damage, const glm::vec3& source) {
  for (Marker& m : markers_)
    if (m.since < fadeSeconds &&
        (damage.attacker ? m.attacker.get() == damage.attacker
                         : !m.attacker && glm::distance(m.source, source) < kSameSpot))
      return &m;
  // Unused markers start at age 1e9 and so go before live ones: with ages 0.2, 1e9 and 0.5 the
  // second is taken.
  const auto oldest = std::max_element(markers_.begin(), markers_.end(),
                                       [](const Marker& a, const Marker& b) { return a.since < b.since; });
  return oldest == markers_.end() ? nullptr : &*oldest;
}

void DamageIndicator::OnDamage(const kit::DamageInfo& damage) {
  if (!player) return;
  sinceHit_ = 0.0f;
  const glm::vec3 source = damage.SourceSeenFrom(EyesOf(*player).position());
  if (Marker* m = MarkerFor(damage, source)) {
    m->attacker.Reset(damage.attacker);
    m->source = source;
    m->since = 0.0f;
  }
}

void DamageIndicator::LateUpdate() {
  const float dt = engine::Time::unscaledDeltaTime();
  // The floor keeps the divisions below finite when fadeSeconds is 0.
  const float fade = std::max(fadeSeconds, 0.01f);
  sinceHit_ += dt;

  // The warning pulses while play runs; a frozen level (a dialog up) keeps the frame still.
  float warning = 0.0f;
  const bool low =
      player && player->hitPoints > 0.0f && player->hitPoints < lowHealthFraction * player->maxHitPoints;
  if (low && engine::Time::timeScale > 0.0f) {
    pulse_ += dt;
    // Swings between 0.2 and 0.45; at the default rate of 1.5 one pulse lasts about 0.67 s.
    warning = 0.2f + 0.25f * (0.5f + 0.5f * std::sin(pulse_ * pulseRate * 6.2831853f));
  } else if (!low) {
    pulse_ = 0.0f;
  }
  if (edge) {
    // The stronger of flare and warning wins, so a fresh hit at 0.75 hides the pulse until it has
    // faded below it.
    edge->color.a = std::max(flareOpacity * std::clamp(1.0f - sinceHit_ / fade, 0.0f, 1.0f), warning);
    if (edge->gameObject().activeSelf() != (edge->color.a > 0.0f))
      edge->gameObject().SetActive(edge->color.a > 0.0f);
  }

  if (!player) return;
  const engine::Transform& eyes = EyesOf(*player);
  const glm::vec3 forward = eyes.forward();
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    Marker& m = markers_[i];
    engine::GameObject* ring = directions[i];
    m.since += dt;
    const float fresh = std::clamp(1.0f - m.since / fade, 0.0f, 1.0f);
    if (!ring) continue;
    if (ring->activeSelf() != (fresh > 0.0f)) ring->SetActive(fresh > 0.0f);
    if (fresh <= 0.0f) continue;
    if (const engine::GameObject* robot = m.attacker.get()) m.source = robot->transform().position();
    // Seen from above: the angle from the heading to the source, clockwise (+X is right of +Z).
    const glm::vec3 to = m.source - eyes.position();
    // Height is ignored. Facing +Z with the source 5 m along +X, ahead is 0 and right is 5, which
    // gives 90 degrees.
    const float ahead = forward.x * to.x + forward.z * to.z;
    const float right = forward.z * to.x - forward.x * to.z;
    m.degrees = (std::abs(ahead) + std::abs(right) > 1e-6f) ? glm::degrees(std::atan2(right, ahead)) : 0.0f;
    // The interface turns counter-clockwise for positive angles (+Y up).
    ring->transform().SetLocalEulerAngles({0.0f, 0.0f, -m.degrees});
    // The dart stays opaque for the first third of the fade, then thins: at half the fade it is at
    // 0.75.
    if (auto* dart = ring->GetComponentInChildren<ui::Image>()) dart->color.a = std::min(1.0f, fresh * 1.5f);
  }
}
