/*
 * Replaces an object with a burst of box fragments. Explode gathers the object's innermost active
 * transforms, hides the object, destroys old fragments if the limit needs it, then spawns new ones
 * at random points inside those boxes, favouring larger boxes. Each fragment gets its settings
 * once, at creation, and then runs by itself. The exploder keeps only references, oldest first,
 * and prunes dead ones whenever it counts.
 */
#include "platform/fx/MeshExploder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/fx/Fragment.h"

namespace fx {
namespace {

struct Part {
  engine::Transform* transform;
  float volume;
};

// Depth-first walk that adds a transform only when no child is active. It therefore yields at
// least one part, the root itself if need be, which Explode relies on when it divides by the part
// count and takes the last part.
void CollectParts(engine::Transform& t, std::vector<Part>& parts) {
  bool hasActiveChild = false;
  for (engine::Transform* child : t.children())
    if (child->gameObject().activeSelf()) {
      hasActiveChild = true;
      CollectParts(*child, parts);
    }
  if (hasActiveChild) return;
  const glm::vec3 s = glm::abs(t.lossyScale());
  // World scale stands for the box's edge lengths; abs keeps mirrored scales from giving a
  // negative volume.
  const float volume = s.x * s.y * s.z;
  parts.push_back({&t, std::isfinite(volume) ? volume : 0.0f});
}

float Vary(float value) { return value * engine::Random::Range(0.5f, 1.5f); }

// Rejection sampling: points outside the unit sphere are dropped so that the cube's corners are
// not favoured, and very short ones so that the division stays well conditioned. After eight
// misses it settles for straight up.
glm::vec3 RandomDirection() {
  for (int tries = 0; tries < 8; ++tries) {
    const glm::vec3 d(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f));
    const float len = glm::length(d);
    if (len > 0.1f && len <= 1.0f) return d / len;
  }
  return {0, 1, 0};
}

}  // namespace

MeshExploder* MeshExploder::Find(const engine::Scene& scene) {
  return scene.FindObjectOfType<MeshExploder>();
}

int MeshExploder::liveFragments() {
  std::erase_if(live_, [](const engine::Ref<engine::GameObject>& f) { return !f; });
  return static_cast<int>(live_.size());
}

void MeshExploder::MakeRoomFor(int count) {
  // Called for its pruning, so that fragments already gone do not take up room.
  liveFragments();
  // With a limit of 300 and 24 to come, at most 276 stay.
  const size_t keep = static_cast<size_t>(std::max(0, maxLiveFragments - count));
  while (live_.size() > keep) {
    scene().Destroy(live_.front().get());
    live_.erase(live_.begin());
  }
}

void MeshExploder::Explode(engine::GameObject* target) {
  if (!target || target->destroyed() || !target->activeInHierarchy()) return;
  std::vector<Part> parts;
  CollectParts(target->transform(), parts);
  float totalVolume = 0.0f;
  glm::vec3 centre(0.0f);
  for (const Part& p : parts) {
    totalVolume += p.volume;
    centre += p.transform->position();
  }
  centre /= static_cast<float>(parts.size());
  // Comes after the parts are collected and before the count check, so the object disappears even
  // when no fragments are configured.
  target->SetActive(false);

  // Capping at the live limit means one explosion cannot exceed it, even after every older
  // fragment is removed.
  const int count = std::clamp(fragmentsPerObject, 0, std::max(0, maxLiveFragments));
  if (count == 0) return;
  MakeRoomFor(count);
  // Cubes of this edge would together fill the original volume: 3 cubic metres over 24 pieces is
  // 0.125 each, an edge of 0.5. The clamp keeps them visible and below boulder size.
  const float edge = std::clamp(std::cbrt(totalVolume / static_cast<float>(count)), 0.05f, 1.0f);

  for (int i = 0; i < count; ++i) {
    // A part chosen by its share of the volume, and a point inside its box.
    float pick = engine::Random::Range(0.0f, totalVolume);
    // Fallback for when rounding leaves `pick` just above the last volume.
    const Part* part = &parts.back();
    for (const Part& p : parts) {
      // With volumes 1 and 3, a pick of 2.5 passes the first part, leaves 1.5 and lands in the
      // second.
      if (pick <= p.volume) {
        part = &p;
        break;
      }
      pick -= p.volume;
    }
    const glm::vec3 local(engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.5f),
                          engine::Random::Range(-0.5f, 0.5f));
    const glm::vec3 at = part->transform->TransformPoint(local);
    glm::vec3 away = at - centre;
    // No piece is pushed downward; one from below the centre goes sideways, or in a random
    // direction if nothing is left of the vector.
    away.y = std::max(0.0f, away.y);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : RandomDirection();

    engine::GameObject* piece = scene().CreateObject(std::string(Fragment::kTag));
    piece->tag = Fragment::kTag;
    piece->transform().SetPosition(at);
    piece->transform().SetRotation(part->transform->rotation());
    auto* f = piece->AddComponent<Fragment>();
    f->size = glm::vec3(edge * engine::Random::Range(0.75f, 1.25f));
    f->color = fragmentColor;
    f->velocity = away * Vary(outwardSpeed) + glm::vec3(0, Vary(upwardSpeed), 0);
    f->angularVelocity = glm::vec3(engine::Random::Range(-spin, spin), engine::Random::Range(-spin, spin),
                                   engine::Random::Range(-spin, spin));
    f->lifetime = lifetime;
    f->fadeTime = fadeTime;
    f->gravity = gravity;
    f->bounciness = bounciness;
    f->groundAt = groundAt;
    live_.emplace_back(piece);
  }
}

}  // namespace fx
