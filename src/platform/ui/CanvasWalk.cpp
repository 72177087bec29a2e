/*
 * Visits a scene's root canvases in sort order and their active objects depth first, handing a
 * CanvasWalker each object's placement and clip. Canvases register themselves in CanvasList, and
 * WalkCanvases goes through a sorted copy of it. The clip is passed down by value, so a mask
 * narrows its own subtree and leaves its siblings alone.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"

namespace ui {
namespace {

// Rounds outward so partly covered edge pixels stay inside: x from 10.4 to 20.2 becomes 10 with
// width 11.
glm::ivec4 PixelBounds(const Rect& r) {
  const glm::ivec2 min{static_cast<int>(std::floor(r.min.x)), static_cast<int>(std::floor(r.min.y))};
  const glm::ivec2 max{static_cast<int>(std::ceil(r.max.x)), static_cast<int>(std::ceil(r.max.y))};
  return {min, glm::max(max - min, glm::ivec2(0))};
}

void Walk(engine::GameObject& object, const Placement& placement, glm::ivec4 clip, CanvasWalker& walker) {
  // Narrowed before Enter, so a mask clips its own object as well as its children.
  if (object.GetComponent<RectMask2D>()) clip = IntersectClip(clip, PixelBounds(placement.ScreenBounds()));
  walker.Enter(object, placement, clip);
  for (engine::Transform* child : object.transform().children()) {
    engine::GameObject& c = child->gameObject();
    if (c.activeSelf()) Walk(c, RectTransform::Place(placement, c), clip, walker);
  }
  walker.Leave(object, placement, clip);
}

}  // namespace

void CanvasList::Add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void CanvasList::Remove(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> CanvasList::Sorted() const {
  std::vector<Canvas*> sorted = canvases_;
  // Creation indices differ between canvases, so the order is fully determined although std::sort
  // is not stable.
  std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder
                                        : a->creationIndex() < b->creationIndex();
  });
  return sorted;
}

void WalkCanvases(engine::Scene& scene, CanvasWalker& walker) {
  const auto* list = scene.FindSystem<CanvasList>();
  if (!list) return;
  for (Canvas* canvas : list->Sorted()) {
    engine::GameObject& root = canvas->gameObject();
    // A canvas inside another draws as part of the outer one.
    if (!canvas->isActiveAndEnabled() || RootCanvasOf(root) != canvas) continue;
    Walk(root, RectTransform::CanvasPlacement(*canvas), glm::ivec4(0, 0, -1, -1), walker);
  }
}

glm::ivec4 IntersectClip(const glm::ivec4& a, const glm::ivec4& b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  const glm::ivec2 min = glm::max(glm::ivec2(a.x, a.y), glm::ivec2(b.x, b.y));
  const glm::ivec2 max = glm::min(glm::ivec2(a.x + a.z, a.y + a.w), glm::ivec2(b.x + b.z, b.y + b.w));
  // Rectangles that do not meet must give width 0, since a negative width would mean no clip:
  // spans 0 to 10 and 20 to 30 give 10 - 20, raised to 0.
  return {min, glm::max(max - min, glm::ivec2(0))};
}

bool ClipContains(const glm::ivec4& clip, glm::vec2 p) {
  // The far edges are exclusive, so neighbouring clips share no point and an empty clip contains
  // none.
  return clip.z < 0 || (p.x >= clip.x && p.y >= clip.y && p.x < clip.x + clip.z && p.y < clip.y + clip.w);
}

}  // namespace ui
