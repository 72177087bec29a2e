/*
 * Turns anchors, pivots and sizes into a rectangle plus a matrix to screen pixels. CanvasPlacement
 * makes the root placement, Place derives a child's from its parent's, and placement() chains them
 * from the outermost canvas down to the element. Results are not cached, so a call reflects the
 * current layout values and costs a walk through the hierarchy.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace ui {
namespace {

glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Scale and rotation of the object's Transform about `pivot`, in the parent's frame.
glm::mat3 LocalTransform(const engine::Transform& transform, glm::vec2 pivot) {
  const glm::vec3 scale = transform.localScale();
  const glm::quat rotation = transform.localRotation();
  const bool rotated = rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (!rotated && scale.x == 1.0f && scale.y == 1.0f) return glm::mat3(1.0f);
  glm::mat3 turnAndScale(1.0f);
  turnAndScale[0][0] = scale.x;
  turnAndScale[1][1] = scale.y;
  if (rotated) {
    const float radians = glm::radians(transform.localEulerAngles().z);
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 turn(1.0f);
    turn[0] = {c, s, 0.0f};
    turn[1] = {-s, c, 0.0f};
    turnAndScale = turn * turnAndScale;
  }
  // Reads right to left: the pivot goes to the origin, scale and turn apply there, then it goes
  // back. The pivot itself stays put, so Place can compute the rectangle in the parent's
  // coordinates.
  return Translation(pivot) * turnAndScale * Translation(-pivot);
}

}  // namespace

glm::vec2 Placement::ToScreen(glm::vec2 local) const {
  const glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

glm::vec2 Placement::ToLocal(glm::vec2 screen) const {
  const glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
  return {p.x, p.y};
}

Rect Placement::ScreenBounds() const {
  // Rotation can make any corner the extreme one, and the Y flip puts rect.min at the bottom of
  // the screen, so all four are compared.
  const glm::vec2 corners[4] = {ToScreen(rect.min), ToScreen({rect.max.x, rect.min.y}), ToScreen(rect.max),
                                ToScreen({rect.min.x, rect.max.y})};
  Rect bounds{corners[0], corners[0]};
  for (const glm::vec2& c : corners) {
    bounds.min = glm::min(bounds.min, c);
    bounds.max = glm::max(bounds.max, c);
  }
  return bounds;
}

glm::vec2 Placement::PixelsPerUnit() const {
  return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

Placement RectTransform::CanvasPlacement(const Canvas& canvas) {
  Placement p;
  p.canvasScale = canvas.scaleFactor();
  p.rect = {{0.0f, 0.0f}, canvas.size()};
  // Canvas units (+Y up) to pixels (+Y down from the top edge).
  p.toScreen = glm::mat3(1.0f);
  p.toScreen[0][0] = p.canvasScale;
  p.toScreen[1][1] = -p.canvasScale;
  // With scale 2 on a screen 1080 pixels high, y = 0 lands on 1080 and y = 540 on 0.
  p.toScreen[2][1] = Canvas::screenSize().y;
  return p;
}

Placement RectTransform::Place(const Placement& parent, const engine::GameObject& object) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  const glm::vec2 parentSize = parent.rect.size();
  const glm::vec2 anchorLow = parent.rect.min + rt->anchorMin * parentSize;
  const glm::vec2 anchorHigh = parent.rect.min + rt->anchorMax * parentSize;
  // In a parent 0 to 200 wide, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give size 180 and
  // pivot point 100, so the rectangle spans 10 to 190.
  const glm::vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
  Placement p;
  p.canvasScale = parent.canvasScale;
  p.rect.min = pivotPoint - size * rt->pivot;
  p.rect.max = p.rect.min + size;
  p.toScreen = parent.toScreen * LocalTransform(object.transform(), pivotPoint);
  return p;
}

Canvas* RootCanvasOf(const engine::GameObject& object) {
  // Overwritten by each canvas found on the way up, so nested canvases yield the topmost.
  Canvas* root = nullptr;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }

Placement RectTransform::placement() const {
  const Canvas* root = canvas();
  if (!root) return Place(Placement{}, gameObject());
  // Filled from the element upwards, then placed in reverse, because each step needs its parent's
  // result. The root's own object is left out: CanvasPlacement stands for it.
  std::vector<const engine::GameObject*> chain;
  for (const engine::Transform* t = &transform(); &t->gameObject() != &root->gameObject(); t = t->parent())
    chain.push_back(&t->gameObject());
  Placement p = CanvasPlacement(*root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = Place(p, **it);
  return p;
}

}  // namespace ui
