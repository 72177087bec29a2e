/*
 * Computes world bounds on demand from the mesh's stored bounds and current transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace render {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return Bounds{};
  return mesh->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace render
