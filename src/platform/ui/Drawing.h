#pragma once
// The interface's picture for one frame.
#include "platform/engine/Scene.h"
#include "platform/render/DrawList2D.h"

namespace ui {

/// Replaces `out` with the scene's interface: every active canvas from the lowest sort order up,
/// each element over its parent and earlier siblings, clipped by the masks above it. Works
/// without a window; the renderer draws the result.
void BuildDrawList(engine::Scene& scene, render::DrawList2D& out);

}  // namespace ui
