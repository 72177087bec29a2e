/*
 * Chooses the active scene's main camera and turns a camera's pose and lens fields into view and
 * projection matrices, limiting unusable lens values first.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace render {
namespace {

glm::mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  const float fov = glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f));
  const float n = std::max(nearPlane, 1e-4f);
  // Keeps the far plane beyond the near one, as equal planes would divide by zero: near 1 and far
  // 0.5 give far 1.001.
  const float f = std::max(farPlane, n * 1.001f);
  return glm::perspective(fov, aspect > 0.0f ? aspect : 1.0f, n, f);
}

}  // namespace

Camera* Camera::main() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : scene->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // On equal depth the camera found first stays.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  // The game's axes put +z forward; the renderer's view space looks down -z, so flip z.
  const engine::Transform& t = transform();
  // Scale is left out, so a scaled object doesn't distort the view. A point 5 metres ahead ends at
  // z = -5.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), {1, 1, -1}) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewModelProjectionMatrix(float aspect) const {
  return Perspective(viewModelFieldOfView, aspect, viewModelNearClip, 20.0f);
}

}  // namespace render
