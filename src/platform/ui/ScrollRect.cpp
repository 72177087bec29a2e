/*
 * Scrolls by shifting the content's anchored position, whether the cause is a drag, a glide, the
 * wheel, a scroll bar or a request to show an item. Measure brings view and content into the
 * viewport's frame, and the other steps work from those bounds. Drags add to dragMoved_, which
 * LateUpdate turns into velocity_ and, after release, into a glide. Clamp then pulls the content
 * back over the view, and SyncScrollbars must come last so that bars and listeners get the
 * corrected position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Scrollbar.h"

namespace ui {

const RectTransform* ScrollRect::Viewport() const {
  return viewport ? viewport : GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Bounds& bounds) const {
  const RectTransform* view = Viewport();
  if (!view || !content) return false;
  const Placement viewPlacement = view->placement();
  const Placement contentPlacement = content->placement();
  bounds.view = viewPlacement.rect;
  const Rect& c = contentPlacement.rect;
  const glm::vec2 corners[4] = {c.min, c.max, {c.min.x, c.max.y}, {c.max.x, c.min.y}};
  bounds.content = {glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (glm::vec2 corner : corners) {
    // Going through screen pixels takes in the content's own scale and rotation, so the bounds
    // match what is seen.
    const glm::vec2 p = viewPlacement.ToLocal(contentPlacement.ToScreen(corner));
    bounds.content.min = glm::min(bounds.content.min, p);
    bounds.content.max = glm::max(bounds.content.max, p);
  }
  // Content smaller than the view counts as view-sized, grown about its pivot, so it rests
  // where its pivot puts it.
  for (int axis = 0; axis < 2; ++axis) {
    // A view 0 to 400 with content 100 to 400 and pivot 1 has excess 100, all of it added below:
    // the content counts as 0 to 400 and Clamp leaves it at the top.
    const float excess = bounds.view.size()[axis] - bounds.content.size()[axis];
    if (excess > 0.0f) {
      bounds.content.min[axis] -= excess * content->pivot[axis];
      bounds.content.max[axis] += excess * (1.0f - content->pivot[axis]);
    }
  }
  // A viewport scaled to zero has no inverse map and yields bounds that are not finite; callers
  // then leave the content where it is.
  return std::isfinite(bounds.content.min.x) && std::isfinite(bounds.content.max.y);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!Measure(b)) return {0.0f, 0.0f};
  glm::vec2 position{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    // With a view 0 to 400 and content -600 to 400 the range is 600 and the position 1, the top.
    // Without a range the division is skipped.
    const float range = b.content.size()[axis] - b.view.size()[axis];
    position[axis] = range > 1e-3f ? (b.view.min[axis] - b.content.min[axis]) / range
                                   : (b.view.min[axis] > b.content.min[axis] ? 1.0f : 0.0f);
  }
  return position;
}

void ScrollRect::SetAxis(int axis, float position) {
  Bounds b;
  if (!Measure(b) || std::isnan(position)) return;
  const float range = b.content.size()[axis] - b.view.size()[axis];
  // With a view starting at 0 and a range of 600, position 0.25 wants the content's lower edge at
  // -150. The bars and onValueChanged follow at the next sync.
  const float wantedMin = b.view.min[axis] - std::clamp(position, 0.0f, 1.0f) * std::max(range, 0.0f);
  glm::vec2 delta{0.0f};
  delta[axis] = wantedMin - b.content.min[axis];
  MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetAxis(0, position); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetAxis(1, position); }

void ScrollRect::MoveContent(glm::vec2 delta) {
  if (content) content->anchoredPosition += delta;
}

glm::vec2 ScrollRect::Clamp() {
  Bounds b;
  if (!Measure(b)) return {0.0f, 0.0f};
  // Measure has made the content at least view-sized, so a gap can open at only one end of an
  // axis. A content edge at 20 inside a view edge at 0 gives -20.
  glm::vec2 correction{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    if (b.content.min[axis] > b.view.min[axis])
      correction[axis] = b.view.min[axis] - b.content.min[axis];
    else if (b.content.max[axis] < b.view.max[axis])
      correction[axis] = b.view.max[axis] - b.content.max[axis];
  }
  MoveContent(correction);
  return correction;
}

void ScrollRect::Start() {
  if (const RectTransform* view = Viewport(); view && !view->GetComponent<RectMask2D>())
    view->gameObject().AddComponent<RectMask2D>();
  // The bar's listener can be called after this view is gone, so it holds a Ref and checks it on
  // each call.
  engine::Ref<ScrollRect> self(this);
  auto link = [self](Scrollbar* bar, int axis) {
    if (!bar) return;
    bar->onValueChanged.AddListener([self, axis](float value) {
      if (ScrollRect* s = self.get()) s->SetAxis(axis, value);
    });
  };
  link(horizontalScrollbar, 0);
  link(verticalScrollbar, 1);
  Clamp();
  SyncScrollbars();
}

void ScrollRect::LateUpdate() {
  // Unscaled time keeps the glide running while game time is slowed or stopped.
  const float dt = engine::Time::unscaledDeltaTime();
  if (dragging_ && inertia && dt > 0.0f) {
    // Blending smooths uneven pointer steps and lets a finger that rests before release lose its
    // speed. At dt 0.02, a 10-unit move means 500 units per second, of which a fifth is taken: 0
    // becomes 100.
    velocity_ = glm::mix(velocity_, dragMoved_ / dt, std::min(1.0f, dt * 10.0f));
  } else if (!dragging_ && velocity_ != glm::vec2(0.0f)) {
    // Raising the rate to dt makes the slowdown independent of frame rate; below one unit per
    // second the glide ends.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1.0f) velocity_ = {0.0f, 0.0f};
    MoveContent(velocity_ * dt);
  }
  dragMoved_ = {0.0f, 0.0f};
  // A correction means the content ran into its edge, so the speed on that axis is dropped, while
  // the other axis glides on.
  const glm::vec2 correction = Clamp();
  for (int axis = 0; axis < 2; ++axis)
    if (correction[axis] != 0.0f) velocity_[axis] = 0.0f;
  SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
  const glm::vec2 position = normalizedPosition();
  Bounds b;
  if (!Measure(b)) return;
  // A view of 400 over content of 1000 gives a handle of 0.4; the lower bound on content size
  // avoids dividing by zero.
  const glm::vec2 size = glm::clamp(b.view.size() / glm::max(b.content.size(), glm::vec2(1e-3f)), 0.0f, 1.0f);
  if (horizontalScrollbar) horizontalScrollbar->SetSize(size.x);
  if (verticalScrollbar) verticalScrollbar->SetSize(size.y);
  // Only a moved content moves the bars, so a value set on a bar of content that cannot
  // scroll stays as set.
  if (position == lastPosition_) return;
  // Stored before the listeners run, so one that causes another sync does not get the same
  // position again. The bars are set without notifying, or they would call back into SetAxis.
  lastPosition_ = position;
  if (horizontalScrollbar) horizontalScrollbar->SetValueWithoutNotify(position.x);
  if (verticalScrollbar) verticalScrollbar->SetValueWithoutNotify(position.y);
  onValueChanged.Invoke(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

// Catches up only to position - delta, since OnDrag covers the rest. Pressed at 100 and now at 112
// with delta 4, this moves 8 and OnDrag 4.
void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  dragging_ = true;
  StopMovement();
  // The content keeps up with the finger from where it pressed, not from where the drag began.
  DragBy(data.pressPosition, data.position - data.delta);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  // OnDisable clears the flag, so a drag cut off that way stays ignored until a new one begins.
  if (dragging_) DragBy(data.position - data.delta, data.position);
}

void ScrollRect::DragBy(glm::vec2 fromScreen, glm::vec2 toScreen) {
  const RectTransform* view = Viewport();
  if (!view) return;
  const Placement p = view->placement();
  // Subtracting two mapped points cancels the offset and keeps scale and flip: at 2 pixels per
  // unit, 20 pixels up the screen become +10 units.
  glm::vec2 delta = p.ToLocal(toScreen) - p.ToLocal(fromScreen);
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  MoveContent(delta);
  dragMoved_ += delta;
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) StopMovement();
}

void ScrollRect::ScrollIntoView(const RectTransform& item) {
  const RectTransform* view = Viewport();
  if (!view) return;
  const Placement p = view->placement();
  const Rect screen = item.screenRect();
  const glm::vec2 a = p.ToLocal(screen.min), b = p.ToLocal(screen.max);
  // Screen Y runs the other way, so the mapped corners must be sorted again.
  const Rect shown{glm::min(a, b), glm::max(a, b)};
  glm::vec2 delta{0.0f};
  // The upper edge is tested first, so an item taller than the view shows its top when it sticks
  // out there. In a view 0 to 400, an item from -50 to 30 moves up by 50.
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    if (shown.max[axis] > p.rect.max[axis])
      delta[axis] = p.rect.max[axis] - shown.max[axis];
    else if (shown.min[axis] < p.rect.min[axis])
      delta[axis] = p.rect.min[axis] - shown.min[axis];
  }
  if (delta == glm::vec2(0.0f)) return;
  // A glide still running would carry the item away again.
  StopMovement();
  MoveContent(delta);
  Clamp();
  SyncScrollbars();
}

void ScrollRect::OnScroll(const PointerEventData&, glm::vec2 wheel) {
  // Turning the wheel away moves the content down, which reveals what lies above.
  glm::vec2 delta{horizontal ? -wheel.x : 0.0f, vertical ? -wheel.y : 0.0f};
  // A view that only scrolls sideways takes the ordinary wheel sideways.
  if (!vertical && horizontal && wheel.x == 0.0f) delta.x = wheel.y;
  MoveContent(delta * scrollSensitivity);
  Clamp();
  SyncScrollbars();
}

}  // namespace ui
