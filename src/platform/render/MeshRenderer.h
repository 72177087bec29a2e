#pragma once
// Draws a mesh with a material at its object's transform.
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace render {

class MeshRenderer : public engine::Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef mesh, MaterialRef material) : mesh(std::move(mesh)), material(std::move(material)) {}

  MeshRef mesh;
  MaterialRef material;  // nullptr: drawn plain white
  bool castShadows = true;

  /// The mesh's bounds in world space (empty without a mesh).
  Bounds worldBounds() const;
};

}  // namespace render
