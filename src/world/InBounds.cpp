#include "world/InBounds.h"

#include <cstdio>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace {

std::string Describe(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

void InBounds::Start() {
  m_Collider = GetComponent<engine::Collider>();
  if (m_NewTransform) m_Point = m_NewTransform->position();
}

void InBounds::Update() {
  // A spawn point laid out without its collider simply never becomes usable.
  if (!m_Collider) return;
  if (m_Collider->bounds().Contains(m_Point)) {
    // Logged as the latch closes, not every frame: 254 spawn points would format a line each.
    if (!inBound) engine::Debug::LogDebug("Bounds contain the point : " + Describe(m_Point));
    inBound = true;
  }
}
