/*
 * Derives the light's travel direction from its object's forward axis.
 */
#include "platform/render/Light.h"

#include "platform/engine/Transform.h"

namespace render {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace render
