#include "app/AutoplayExplosives.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/engine/Scene.h"
#include "platform/kit/Damage.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/physics/Collider.h"

namespace app {
namespace {

// Frames between two looks for the level's barrels and trucks.
constexpr int kLookFrames = 60;
// Metres from the line of fire within which a barrel or truck may catch a stray round.
constexpr float kStrayRound = 2.5f;
// Metres kept beyond a blast's radius: the player's body is measured from its side.
constexpr float kSpare = 1.0f;

glm::vec3 CentreOf(const kit::ExplosiveObject& explosive) {
  if (const auto* shape = explosive.GetComponent<engine::Collider>()) return shape->bounds().center;
  return explosive.transform().position();
}

}  // namespace

void ExplosiveWatch::Start() {
  explosives_.clear();
  framesLeft_ = 0;
}

void ExplosiveWatch::Look(engine::Scene& scene) {
  if (--framesLeft_ > 0) return;
  explosives_.clear();
  // A rocket in flight goes off where it strikes, not where it is.
  for (kit::ExplosiveObject* explosive : scene.FindObjectsOfType<kit::ExplosiveObject>())
    if (explosive->gameObject().layer != kit::kProjectileLayer) explosives_.emplace_back(explosive);
  framesLeft_ = kLookFrames;
}

bool ExplosiveWatch::ByTheLine(const glm::vec3& eye, const glm::vec3& body, const glm::vec3& target) const {
  const glm::vec3 line = target - eye;
  const float length = glm::length(line);
  if (length < 0.01f) return false;
  for (const engine::Ref<kit::ExplosiveObject>& ref : explosives_) {
    const kit::ExplosiveObject* explosive = ref.get();
    if (!explosive || explosive->detonated()) continue;
    const glm::vec3 at = CentreOf(*explosive);
    if (glm::distance(at, body) > explosive->blastRadius + kSpare) continue;
    const float along = std::clamp(glm::dot(at - eye, line / length), 0.0f, length);
    if (glm::distance(at, eye + line / length * along) < kStrayRound) return true;
  }
  return false;
}

glm::vec3 ExplosiveWatch::AwayFrom(const glm::vec3& body) const {
  glm::vec3 away{0.0f};
  for (const engine::Ref<kit::ExplosiveObject>& ref : explosives_) {
    const kit::ExplosiveObject* explosive = ref.get();
    if (!explosive || explosive->detonated()) continue;
    glm::vec3 from = body - CentreOf(*explosive);
    from.y = 0.0f;
    const float distance = glm::length(from);
    const float reach = explosive->blastRadius + kSpare;
    if (distance >= reach) continue;
    away += (distance > 0.01f ? from / distance : glm::vec3(1.0f, 0.0f, 0.0f)) * (reach - distance);
  }
  return away;
}

}  // namespace app
