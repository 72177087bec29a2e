/*
 * Once a frame, finds the scene's fragments, gives a renderer to one that lacks it, and copies the
 * fragment's current opacity into that renderer's material.
 */
#include "scenes/PresentationFragments.h"

#include "platform/engine/Scene.h"
#include "platform/fx/Fragment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"

namespace scenes {

void FragmentLooks::LateUpdate() {
  for (fx::Fragment* fragment : scene().FindObjectsOfType<fx::Fragment>()) {
    auto* look = fragment->GetComponent<render::MeshRenderer>();
    if (!look) {
      look = fragment->gameObject().AddComponent<render::MeshRenderer>(
          render::meshes::Box(fragment->size),
          render::MakeMaterial("Fragment", render::ShaderKind::Lit, nullptr, fragment->color));
    }
    // Opacity lives in the material, which is why the branch above makes one per fragment.
    look->material->color.a = fragment->color.a * fragment->alpha();
  }
}

}  // namespace scenes
