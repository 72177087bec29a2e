/*
 * Ages a shot's streak by each frame's delta time and destroys the object, light included, once
 * the lifetime is reached.
 */
#include "platform/render/Tracer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/PointLight.h"

namespace render {

float Tracer::opacity() const {
  // A zero or negative lifetime counts as gone, which also keeps the division below from zero.
  if (lifetime <= 0.0f) return 0.0f;
  // Linear fade: age 0.09 of 0.18 seconds gives 0.5.
  return std::clamp(1.0f - age_ / lifetime, 0.0f, 1.0f);
}

void Tracer::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime && !gameObject().destroyed()) scene().Destroy(&gameObject());
}

Tracer* Tracer::Spawn(engine::Scene& scene, const glm::vec3& from, const glm::vec3& to) {
  engine::GameObject* object = scene.CreateObject("Tracer");
  object->transform().SetPosition(from);
  auto* tracer = object->AddComponent<Tracer>();
  tracer->from = from;
  tracer->to = to;
  auto* glow = object->AddComponent<PointLight>();
  glow->intensity = 1.6f;
  glow->range = 5.0f;
  glow->Flash();
  return tracer;
}

}  // namespace render
