// The fight's feedback on the heads-up display, for touch and desktop alike: the red frame of
// damage (under everything else, so counters and crosshair stay readable), the marker of where a
// hit came from on a ring about the crosshair, the marks of the player's own hits at the
// crosshair with their sounds, and the line that names what brought the player down.
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "level/DeathCause.h"
#include "level/GameManager.h"
#include "level_ui/DamageIndicator.h"
#include "level_ui/HitMarker.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Scene.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayParts.h"

namespace scenes::gameplay {
namespace {

// A square picture drawn point by point: `paint` gives the colour at a point measured from the
// centre in pixels (+y down).
ui::Sprite Drawn(const char* name, int side, const std::function<glm::vec4(float dx, float dy)>& paint) {
  auto texture = std::make_shared<render::Texture>();
  texture->name = name;
  texture->mipmaps = false;
  texture->repeat = false;
  texture->Resize(side, side);
  const float centre = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const glm::vec4 c = glm::clamp(paint(x + 0.5f - centre, y + 0.5f - centre), 0.0f, 1.0f);
      std::uint8_t* px = texture->Pixel(x, y);
      for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  return ui::Sprite{texture};
}

// How far (pixels) a point lies from the four diagonal strokes of a cross, from `inner` to
// `outer` out from the centre.
float FromCross(float dx, float dy, float inner, float outer) {
  const float along = std::clamp((std::abs(dx) + std::abs(dy)) / std::sqrt(2.0f), inner, outer);
  const glm::vec2 p(std::abs(dx), std::abs(dy)), nearest = glm::vec2(along / std::sqrt(2.0f));
  return glm::length(p - nearest);
}

// A stroke of `width` in `colour` with a dark rim, so it reads on snow and on sand alike.
glm::vec4 Stroke(float distance, float width, const glm::vec3& colour) {
  if (distance <= width * 0.5f) return glm::vec4(colour, 1.0f);
  if (distance <= width * 0.5f + 1.5f) return {0.05f, 0.05f, 0.05f, 0.8f};
  return glm::vec4(0.0f);
}

// The three hit marks: a thin white cross; a gold cross inside a diamond; a thick red cross inside
// a ring. Each differs from the others in shape, not in colour alone.
ui::Sprite HitMark() {
  return Drawn("HitMark", 64,
               [](float dx, float dy) { return Stroke(FromCross(dx, dy, 9, 22), 3, glm::vec3(1.0f)); });
}
ui::Sprite HeadshotMark() {
  const glm::vec3 gold{1.0f, 0.8f, 0.15f};
  return Drawn("HeadshotMark", 64, [gold](float dx, float dy) {
    const float diamond = std::abs(std::abs(dx) + std::abs(dy) - 27.0f) / std::sqrt(2.0f);
    return Stroke(std::min(FromCross(dx, dy, 9, 20), diamond), 3, gold);
  });
}
ui::Sprite KillMark() {
  const glm::vec3 red{1.0f, 0.22f, 0.15f};
  return Drawn("KillMark", 64, [red](float dx, float dy) {
    const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - 26.0f);
    return Stroke(std::min(FromCross(dx, dy, 7, 20), ring), 5, red);
  });
}

// The marker of where a hit came from: a dart pointing out from the crosshair (up in its picture),
// its base notched so the point reads at a glance.
ui::Sprite DirectionDart() {
  return Drawn("DamageDart", 64, [](float dx, float dy) {
    constexpr float kTip = -24.0f, kBase = 18.0f, kHalfBase = 15.0f, kNotch = 10.0f;
    const float halfWidth = (dy - kTip) * kHalfBase / (kBase - kTip);
    const float base = kBase - kNotch * (1.0f - std::min(1.0f, std::abs(dx) / kHalfBase));
    const float outside = std::max({std::abs(dx) - halfWidth, dy - base, kTip - dy});
    if (outside <= 0.0f) return glm::vec4(0.95f, 0.12f, 0.08f, 1.0f);
    if (outside <= 2.0f) return glm::vec4(0.05f, 0.02f, 0.02f, 0.85f);
    return glm::vec4(0.0f);
  });
}

// The red frame: opaque at the screen's edge, clear a sixth of the way in.
ui::Sprite DamageFrame() {
  constexpr int kSide = 64;
  return Drawn("DamageFrame", kSide, [](float dx, float dy) {
    const float toEdge = kSide / 2.0f - std::max(std::abs(dx), std::abs(dy));  // pixels
    const float k = std::clamp(1.0f - toEdge / (kSide * 0.17f), 0.0f, 1.0f);
    return glm::vec4(0.85f, 0.05f, 0.03f, std::pow(k, 1.5f));
  });
}

ui::Image* Mark(engine::Scene& scene, engine::GameObject& parent, const char* name, const Place& at,
                ui::Sprite sprite) {
  ui::Image* image = Picture(scene, parent, name, at, glm::vec4(1.0f));
  image->sprite = std::move(sprite);
  image->raycastTarget = false;
  image->gameObject().SetActive(false);
  return image;
}

}  // namespace

void BuildDamageFeedback(engine::Scene& scene, engine::GameObject& hud, Controllers& c) {
  auto* indicator = hud.AddComponent<DamageIndicator>();
  indicator->player = c.gm->player;
  ui::Image* frame = Mark(scene, hud, "DamageFrame", {}, DamageFrame());
  frame->GetComponent<ui::RectTransform>()->Stretch();
  frame->color.a = 0.0f;
  indicator->edge = frame;

  // The markers about the crosshair: each pivot turns, its dart rides 120 units out.
  constexpr int kMarkers = 3;
  const ui::Sprite dart = DirectionDart();
  for (int i = 0; i < kMarkers; ++i) {
    engine::GameObject* ring = Element(scene, hud, "DamageDirection" + std::to_string(i),
                                       {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    Mark(scene, *ring, "Dart", {{0.5f, 0.5f}, {0.0f, 120.0f}, {56.0f, 56.0f}}, dart)
        ->gameObject()
        .SetActive(true);
    ring->SetActive(false);
    indicator->directions.push_back(ring);
  }
}

void BuildHitFeedback(engine::Scene& scene, engine::GameObject& hud, Controllers& c) {
  auto* marker = hud.AddComponent<HitMarker>();
  const Place centre{{0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}};
  marker->hitMark = &Mark(scene, hud, "HitMark", centre, HitMark())->gameObject();
  marker->headshotMark = &Mark(scene, hud, "HeadshotMark", centre, HeadshotMark())->gameObject();
  marker->killMark = &Mark(scene, hud, "KillMark", centre, KillMark())->gameObject();
  marker->voice = hud.AddComponent<audio::AudioSource>();
  marker->voice->playOnAwake = false;
  marker->hitSound = audio::Clips::Get("hit_marker");
  marker->headshotSound = audio::Clips::Get("hit_headshot");
  marker->killSound = audio::Clips::Get("hit_kill");

  auto* cause = hud.AddComponent<DeathCause>();
  cause->player = c.gm->player;
  cause->look = c.gm->player ? c.gm->player->GetComponent<kit::FpsLook>() : nullptr;
  cause->message = Label(scene, hud, "DeathCause", {{0.5f, 0.5f}, {0.0f, 190.0f}, {700.0f, 56.0f}}, "", 36);
  cause->message->color = {1.0f, 0.45f, 0.35f, 1.0f};
  cause->message->gameObject().SetActive(false);
  c.gm->deathCause = cause;
}

}  // namespace scenes::gameplay
