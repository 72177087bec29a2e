#pragma once
// The layout pass: every active root canvas of a scene in sort order, and below each its active
// objects depth first in painter's order, each placed in its parent and clipped by the masks
// above it. Drawing and pointer raycasts both walk this way, so what takes the pointer is what
// is drawn on top.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Canvas;

class CanvasWalker {
 public:
  virtual ~CanvasWalker() = default;
  /// Before the object's children; `clip` is in pixels (width < 0: none).
  virtual void Enter(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) = 0;
  /// After the object's children.
  virtual void Leave(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) {}
};

void WalkCanvases(engine::Scene& scene, CanvasWalker& walker);

/// The scene's enabled root canvases, kept by the canvases themselves.
class CanvasList : public engine::SceneSystem {
 public:
  explicit CanvasList(engine::Scene&) {}
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  /// Lowest sort order first; ties in the order the canvases were enabled.
  std::vector<Canvas*> Sorted() const;

 private:
  std::vector<Canvas*> canvases_;
};

/// The overlap of two clip rectangles (width < 0 stands for the whole screen).
glm::ivec4 IntersectClip(const glm::ivec4& a, const glm::ivec4& b);
bool ClipContains(const glm::ivec4& clip, glm::vec2 point);

}  // namespace ui
