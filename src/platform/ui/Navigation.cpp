/*
 * Works out focus movement from where controls are on screen at the time of the call, with no
 * stored links between them. Controls gathers what a scope holds and sorts it into rows, and
 * Neighbour scores such a list by distance from one control. TakesFocus is the one test behind
 * both Controls and TakesFocusIn, which keeps their answers in step.
 */
#include "platform/ui/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/CanvasWalk.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"

namespace ui::navigation {
namespace {

// Each enabled scope overwrites the one before, so the last one the walk enters wins; with none,
// `top` stays null.
class ScopeWalker : public CanvasWalker {
 public:
  void Enter(engine::GameObject& object, const Placement&, const glm::ivec4&) override {
    if (auto* scope = object.GetComponent<FocusScope>(); scope && scope->enabled()) top = scope;
  }
  FocusScope* top = nullptr;
};

// Without a targetGraphic the control's own Graphic decides; a control with neither takes no
// focus. Whether the object is active is left to the callers.
bool TakesFocus(const Selectable& control) {
  if (!control.IsInteractable() || dynamic_cast<const Scrollbar*>(&control)) return false;
  const Graphic* graphic = control.targetGraphic ? control.targetGraphic : control.GetComponent<Graphic>();
  return graphic && graphic->enabled() && graphic->raycastTarget;
}

// Depth first, leaving out inactive children with all below them. The starting object's own active
// state is not tested, and TakesFocusIn leaves the scope's untested too.
void Collect(engine::GameObject& object, std::vector<Selectable*>& out) {
  for (const auto& c : object.components())
    if (auto* control = dynamic_cast<Selectable*>(c.get()); control && TakesFocus(*control))
      out.push_back(control);
  for (engine::Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) Collect(child->gameObject(), out);
}

Rect ScreenRectOf(const Selectable& control) {
  const auto* rect = control.GetComponent<RectTransform>();
  return rect ? rect->screenRect() : Rect{};
}

// How far apart two intervals are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) {
  // Intervals 0 to 10 and 15 to 20 are 5 apart; overlapping ones make both differences negative,
  // so 0 wins.
  return std::max({0.0f, bMin - aMax, aMin - bMax});
}

}  // namespace

FocusScope* TopScope(engine::Scene& scene) {
  ScopeWalker walker;
  WalkCanvases(scene, walker);
  return walker.top;
}

bool TakesFocusIn(const FocusScope& scope, const engine::GameObject* object) {
  if (!object) return false;
  // Shown under the scope: every object from it up to the scope's own is active.
  const engine::GameObject* at = object;
  while (at != &scope.gameObject()) {
    if (!at->activeSelf()) return false;
    const engine::Transform* parent = at->transform().parent();
    // Reaching the root without meeting the scope means the object lies outside it.
    if (!parent) return false;
    at = &parent->gameObject();
  }
  for (const auto& c : object->components())
    if (auto* control = dynamic_cast<const Selectable*>(c.get()); control && TakesFocus(*control))
      return true;
  return false;
}

std::vector<Selectable*> Controls(const FocusScope& scope) {
  std::vector<Selectable*> controls;
  Collect(scope.gameObject(), controls);
  struct Placed {
    Selectable* control;
    Rect rect;
  };
  // Rectangles are measured once here, so the sorts do not work them out for every comparison.
  std::vector<Placed> placed;
  placed.reserve(controls.size());
  for (Selectable* control : controls) placed.push_back({control, ScreenRectOf(*control)});
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.rect.center().y < b.rect.center().y; });
  // Rows: a control whose centre lies within half a height of the row's first one joins it.
  std::vector<Selectable*> ordered;
  for (std::size_t first = 0; first < placed.size();) {
    std::size_t end = first + 1;
    const Rect& lead = placed[first].rect;
    while (end < placed.size()) {
      const Rect& r = placed[end].rect;
      // With a first control 40 high centred at 100 and a next one 30 high, the reach is 15: a
      // centre at 112 joins the row, one at 118 starts the next. Measuring from the first control
      // keeps a slowly descending staircase from becoming one row.
      const float reach = 0.5f * std::min(lead.size().y, r.size().y);
      if (r.center().y - lead.center().y > reach) break;
      ++end;
    }
    // `lead` refers to a slot in this range, so it must not be read once the row is sorted.
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                     placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Placed& a, const Placed& b) { return a.rect.center().x < b.rect.center().x; });
    for (std::size_t i = first; i < end; ++i) ordered.push_back(placed[i].control);
    first = end;
  }
  return ordered;
}

Selectable* Neighbour(const std::vector<Selectable*>& controls, const Selectable& from, glm::vec2 direction) {
  const Rect origin = ScreenRectOf(from);
  const bool horizontal = direction.x != 0.0f;
  Selectable* best = nullptr;
  bool bestInLine = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* control : controls) {
    if (control == &from) continue;
    const Rect r = ScreenRectOf(*control);
    const glm::vec2 offset = r.center() - origin.center();
    // Multiplying by the direction makes distances towards it positive, whichever way it points.
    const float along = horizontal ? offset.x * direction.x : offset.y * direction.y;
    // Controls level with this one, to within a pixel, do not lie that way.
    if (along <= 1.0f) continue;
    // What overlaps the current control's row (or column) comes first, however far along:
    // Left from a switch in a side panel goes to the column beside it, not to a button below.
    const float gap = horizontal ? Gap(origin.min.y, origin.max.y, r.min.y, r.max.y)
                                 : Gap(origin.min.x, origin.max.x, r.min.x, r.max.x);
    const bool inLine = gap == 0.0f;
    const float across = std::abs(horizontal ? offset.y : offset.x);
    // A control 100 along, with a gap of 20 and 60 across, scores 100 + 40 + 6 = 146; lower is
    // nearer.
    const float score = along + 2.0f * gap + 0.1f * across;
    // An in-line control beats one out of line whatever the scores. The strict comparison leaves
    // ties to the earlier control in the list.
    if ((inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      bestInLine = inLine;
      bestScore = score;
      best = control;
    }
  }
  return best;
}

}  // namespace ui::navigation
