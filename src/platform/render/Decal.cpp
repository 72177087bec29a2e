/*
 * Ages a surface mark, works out how strongly it shows, and destroys its object once lifetime and
 * fade have both passed. Place makes room by destroying the oldest live marks before it creates a
 * new object, so the limit counts the new one.
 */
#include "platform/render/Decal.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace render {

void Decal::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime + fadeTime && !gameObject().destroyed()) scene().Destroy(&gameObject());
}

float Decal::opacity() const {
  if (age_ <= lifetime) return 1.0f;
  if (fadeTime <= 0.0f) return 0.0f;
  // With the defaults, age 13 gives 1 - (13 - 12) / 2 = 0.5.
  return std::clamp(1.0f - (age_ - lifetime) / fadeTime, 0.0f, 1.0f);
}

Decal* Decal::Place(engine::Scene& scene, const glm::vec3& point, const glm::vec3& normal, float size) {
  std::vector<Decal*> existing = scene.FindObjectsOfType<Decal>();
  existing.erase(
      std::remove_if(existing.begin(), existing.end(), [](Decal* d) { return d->gameObject().destroyed(); }),
      existing.end());
  // Creation order is age order: drop the oldest beyond the limit.
  for (size_t i = 0; i + kMaxDecals <= existing.size(); ++i) scene.Destroy(&existing[i]->gameObject());

  const float len = glm::length(normal);
  const glm::vec3 n = len > 1e-6f ? normal / len : glm::vec3(0, 1, 0);
  engine::GameObject* object = scene.CreateObject("BulletHole");
  object->transform().SetPosition(point + n * 0.002f);
  // Any up vector not parallel to the normal; the mark's spin does not matter.
  const glm::vec3 up = std::abs(n.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  object->transform().LookAt(point + n * 2.0f, up);
  Decal* decal = object->AddComponent<Decal>();
  decal->size = size;
  return decal;
}

}  // namespace render
