/*
 * Routes pointer, wheel, key and text input to the most recently enabled event system. The static
 * entry points open an InputTap and hand over to that instance. Pointer input raycasts the
 * canvases, climbs from the hit graphic to a component that handles it, and keeps press, drag and
 * hover per pointer id between Down, Move and Up. Keys go first to the selected element's keyboard
 * handler, then to navigation within the top focus scope. EnsureFocus keeps the selection inside
 * that scope, in LateUpdate and again before navigation or paging uses it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/input/InputTap.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace ui {
namespace {

// Works as a stack: when the last system is disabled, the one enabled before it becomes current
// again.
std::vector<EventSystem*> gEnabled;  // in the order enabled; the last is current

// The first enabled component at or above `object` that handles H.
template <class H>
engine::Component* FindUp(engine::GameObject* object) {
  // Climbing through the parents lets a press on a button's label reach the button itself.
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

template <class H>
H* As(const engine::Ref<engine::Component>& ref) {
  // An empty ref gives null too, as dynamic_cast passes null through.
  return dynamic_cast<H*>(ref.get());
}

// Finds the topmost graphic under a point by overwriting the hit as the walk goes on, so the walk
// must run to its end: the first hit would be the lowest one.
class RaycastWalker : public CanvasWalker {
 public:
  explicit RaycastWalker(glm::vec2 point) : point_(point) {}
  void Enter(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
    // Skips this object alone; its children are still visited, with clips that are no larger.
    if (!ClipContains(clip, point_)) return;
    for (const auto& c : object.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get());
          g && g->enabled() && g->raycastTarget && g->Raycast(point_, placement))
        hit = g;  // painter's order: a later hit lies on top
  }
  Graphic* hit = nullptr;

 private:
  glm::vec2 point_;
};

}  // namespace

EventSystem* EventSystem::current() { return gEnabled.empty() ? nullptr : gEnabled.back(); }

void EventSystem::OnEnable() { gEnabled.push_back(this); }

void EventSystem::OnDisable() {
  std::erase(gEnabled, this);
  // Open presses and drags are forgotten without a release or end-of-drag call.
  pointers_.clear();
}

void EventSystem::LateUpdate() { EnsureFocus(); }

// Chooses a focus when the current one is not acceptable to the top scope: the remembered control
// first, then the scope's default, then the first control that is not an input field. If none
// fits, the selection is cleared.
void EventSystem::EnsureFocus() {
  FocusScope* scope = navigation::TopScope(scene());
  // Part of a wheel notch gathered on one screen must not count towards turning a page on the
  // next.
  if (scope != scope_.get()) wheelPaging_ = 0.0f;
  // Stored before the early return, because Navigate, Scroll and TakesKeys read scope_ right after
  // calling this.
  scope_.Reset(scope);
  // The usual frame: the focus is still on a control of the top scope, and nothing is laid out.
  if (!scope || navigation::TakesFocusIn(*scope, selected_.get())) return;
  const std::vector<Selectable*> controls = navigation::Controls(*scope);
  // Maps an object back to a control in the current list, so a remembered or default object that
  // is no longer listed yields null and the next choice is tried.
  auto control = [&](engine::GameObject* object) -> Selectable* {
    for (Selectable* c : controls)
      if (&c->gameObject() == object) return c;
    return nullptr;
  };
  auto isField = [](Selectable* c) { return dynamic_cast<InputField*>(c) != nullptr; };
  Selectable* to = control(scope->rememberedFocus());
  // An input field is not focused again from memory; the scope's defaultFocus can still name one.
  if (isField(to)) to = nullptr;
  if (!to && scope->defaultFocus)
    if (Selectable* wanted = scope->defaultFocus()) to = control(&wanted->gameObject());
  if (!to)
    for (Selectable* c : controls)
      if (!isField(c)) {
        to = c;
        break;
      }
  SetSelectedGameObject(to ? &to->gameObject() : nullptr);
}

void EventSystem::MoveFocus(Selectable* to) {
  // Null, as when the scope has no controls, leaves the focus where it is.
  if (!to) return;
  SetSelectedGameObject(&to->gameObject());
  // A control in a scrolling list brings itself into view.
  for (engine::Transform* t = to->transform().parent(); t; t = t->parent())
    if (auto* list = t->gameObject().GetComponent<ScrollRect>()) {
      if (const auto* rect = to->GetComponent<RectTransform>()) list->ScrollIntoView(*rect);
      // The nearest scrolling list is the one that moves; lists further out stay put.
      break;
    }
}

// Returns whether the key was used. While a scope is up, Tab, arrows, Enter and Space count as
// used even when there is nothing to act on, while Escape and the page keys are passed back if the
// scope has no use for them.
bool EventSystem::Navigate(KeyPress press) {
  // The top scope may have changed since the last LateUpdate, so the focus is brought up to date
  // before the key acts on it.
  EnsureFocus();
  FocusScope* scope = scope_.get();
  if (!scope) return false;
  const std::vector<Selectable*> controls = navigation::Controls(*scope);
  Selectable* focused = nullptr;
  for (Selectable* c : controls)
    if (&c->gameObject() == selected_.get()) focused = c;
  switch (press.key) {
    case Key::Tab: {
      if (controls.empty()) return true;
      auto at = std::find(controls.begin(), controls.end(), focused);
      const auto n = static_cast<std::ptrdiff_t>(controls.size());
      // The start values make an unfocused Tab land on the first control and Shift+Tab on the
      // last. With 3 controls, -1 + 1 gives 0, and 0 - 1 wraps to 2; Tab from index 2 gives 3,
      // which wraps to 0.
      std::ptrdiff_t i = at == controls.end() ? (press.shift ? 0 : -1) : at - controls.begin();
      i = ((i + (press.shift ? -1 : 1)) % n + n) % n;
      MoveFocus(controls[static_cast<std::size_t>(i)]);
      return true;
    }
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      // Directions follow the screen, where y grows downwards, so Up is negative.
      const glm::vec2 direction = press.key == Key::Left    ? glm::vec2(-1.0f, 0.0f)
                                  : press.key == Key::Right ? glm::vec2(1.0f, 0.0f)
                                  : press.key == Key::Up    ? glm::vec2(0.0f, -1.0f)
                                                            : glm::vec2(0.0f, 1.0f);
      // With nothing focused, an arrow in any direction goes to the first control. Otherwise the
      // focused control is asked first, and the focus moves to a neighbour when OnMove returns
      // false.
      if (!focused)
        MoveFocus(controls.empty() ? nullptr : controls.front());
      else if (!focused->OnMove(direction))
        MoveFocus(navigation::Neighbour(controls, *focused, direction));
      return true;
    }
    case Key::Enter:
    case Key::Space:
      if (focused) focused->OnSubmit();
      return true;
    case Key::Escape:
      if (!scope->cancelButton || !scope->cancelButton->IsInteractable()) return false;
      scope->cancelButton->Click();
      return true;
    case Key::PageUp:
    case Key::PageDown:
      if (!scope->page) return false;
      scope->page(press.key == Key::PageUp ? -1 : 1);
      return true;
    default:
      return false;
  }
}

// Tells the old object's handlers, then the new one's. selected_ already holds the new object
// while OnDeselect runs, and selections requested from inside these callbacks are ignored through
// selecting_.
void EventSystem::SetSelectedGameObject(engine::GameObject* object) {
  if (selecting_ || object == selected_.get()) return;
  selecting_ = true;
  engine::GameObject* old = selected_.get();
  selected_.Reset(object);
  // Handlers are gathered before any is called, so a callback that changes the object's components
  // does not disturb the iteration.
  auto handlersOf = [](engine::GameObject* o) {
    std::vector<SelectHandler*> handlers;
    if (o)
      for (const auto& c : o->components())
        if (auto* h = dynamic_cast<SelectHandler*>(c.get())) handlers.push_back(h);
    return handlers;
  };
  for (SelectHandler* h : handlersOf(old)) h->OnDeselect();
  for (SelectHandler* h : handlersOf(object)) h->OnSelect();
  selecting_ = false;
  // The scope holding the control remembers it: a click that opens a dialog comes back to the
  // button it hit.
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (auto* scope = t->gameObject().GetComponent<FocusScope>()) {
      // The nearest scope alone remembers. Clearing the selection does not get here, so the scope
      // keeps its last control for EnsureFocus to return to.
      scope->RememberFocus(object);
      break;
    }
}

Graphic* EventSystem::Raycast(glm::vec2 position) const {
  RaycastWalker walker(position);
  WalkCanvases(scene(), walker);
  return walker.hit;
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Counts a pointer that is held down on something that took the press or drag; a mouse that
  // merely hovers gives false.
  return it != pointers_.end() && it->second.pressed && (it->second.press || it->second.drag);
}

void EventSystem::UpdateHover(Pointer& pointer, const PointerEventData& data, engine::Component* target) {
  engine::Component* old = pointer.hover.get();
  // Movement within the same handler sends no repeated exit and enter.
  if (old == target) return;
  pointer.hover.Reset(target);
  if (auto* h = dynamic_cast<PointerPressHandler*>(old)) h->OnPointerExit(data);
  if (auto* h = dynamic_cast<PointerPressHandler*>(target)) h->OnPointerEnter(data);
}

void EventSystem::Down(int id, glm::vec2 position) {
  if (pointers_[id].pressed) Up(id, position);  // a lost release: finish that press first
  Graphic* hit = Raycast(position);
  engine::GameObject* target = hit ? &hit->gameObject() : nullptr;
  engine::Component* press = FindUp<PointerPressHandler>(target);
  engine::Component* drag = FindUp<PointerDragHandler>(target);
  // Looked up after the possible Up above, which erases a finger's entry.
  Pointer& p = pointers_[id];
  p.position = p.pressPosition = position;
  p.pressed = true;
  p.dragging = false;
  p.eligibleForClick = press != nullptr;
  p.press.Reset(press);
  p.drag.Reset(drag);
  const PointerEventData data{id, position, position, {0.0f, 0.0f}};
  UpdateHover(p, data, press);

  // Pressing anything but the selected element drops the selection; a control selects itself.
  engine::Component* selectable = FindUp<SelectHandler>(target);
  // Must come before OnPointerDown, or a control that selects itself there would lose the
  // selection straight away.
  if (!selectable || &selectable->gameObject() != selected_.get()) SetSelectedGameObject(nullptr);

  if (auto* h = dynamic_cast<PointerPressHandler*>(press)) h->OnPointerDown(data);
  // A handler that uses no threshold begins its drag on the press itself, before any movement.
  if (auto* h = dynamic_cast<PointerDragHandler*>(drag); h && !h->UsesDragThreshold()) {
    pointers_[id].dragging = true;
    h->OnBeginDrag(data);
  }
}

void EventSystem::Move(int id, glm::vec2 position) {
  // The mouse is followed without a press so that hovering works; a finger is known only between
  // its Down and Up.
  if (id != kMousePointerId && !pointers_.contains(id)) return;
  Pointer& p = pointers_[id];
  // The delta needs the previous position, so this comes before p.position is overwritten.
  const PointerEventData data{id, position, p.pressPosition, position - p.position};
  p.position = position;
  Graphic* hit = Raycast(position);
  UpdateHover(p, data, FindUp<PointerPressHandler>(hit ? &hit->gameObject() : nullptr));
  if (!p.pressed) return;
  auto* drag = As<PointerDragHandler>(p.drag);
  // Distance is measured from where the press began, not from the last move, so a slow drag still
  // adds up to the threshold.
  if (!p.dragging && drag && glm::distance(position, p.pressPosition) >= pixelDragThreshold) {
    // Another element taking the drag (a scroll view under a button) cancels the press.
    if (p.press && p.press.get() != p.drag.get()) {
      auto* press = As<PointerPressHandler>(p.press);
      // With the press dropped here, the later Up sends this element neither a second release nor
      // a click.
      p.press.Reset();
      p.eligibleForClick = false;
      press->OnPointerUp(data);
    }
    pointers_[id].dragging = true;
    drag->OnBeginDrag(data);
  }
  // The move that crosses the threshold delivers its first OnDrag right after OnBeginDrag.
  if (pointers_[id].dragging && drag) drag->OnDrag(data);
}

void EventSystem::Up(int id, glm::vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.pressed) return;
  // The state is copied and reset before any callback, so a nested Up for the same pointer finds
  // nothing pressed and returns.
  Pointer p = it->second;
  it->second.pressed = it->second.dragging = it->second.eligibleForClick = false;
  it->second.press.Reset();
  it->second.drag.Reset();
  const PointerEventData data{id, position, p.pressPosition, position - p.position};
  Graphic* hit = Raycast(position);
  engine::Component* over = FindUp<PointerPressHandler>(hit ? &hit->gameObject() : nullptr);
  if (auto* press = As<PointerPressHandler>(p.press)) {
    press->OnPointerUp(data);
    // A click needs the release to be over the component that took the press, with no other
    // element having taken the drag: pressing one button and releasing over another clicks
    // neither.
    if (p.eligibleForClick && over == p.press.get()) press->OnPointerClick(data);
  }
  if (auto* drag = As<PointerDragHandler>(p.drag); drag && p.dragging) drag->OnEndDrag(data);
  // The callbacks above may have changed pointers_, for example by disabling this system, so the
  // old iterator cannot be reused.
  it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A finger that lifts leaves; the mouse stays over what it is over.
  UpdateHover(it->second, data, id == kMousePointerId ? over : nullptr);
  // The mouse entry stays because it carries the hover between presses.
  if (id != kMousePointerId) pointers_.erase(id);
}

// An inactive object or a disabled handler yields null, and KeyDown then leaves the key to
// navigation.
KeyboardHandler* EventSystem::SelectedKeyboard() const {
  engine::GameObject* selected = selected_.get();
  if (!selected || !selected->activeInHierarchy()) return nullptr;
  for (const auto& c : selected->components())
    if (auto* h = dynamic_cast<KeyboardHandler*>(c.get()); h && c->enabled()) return h;
  return nullptr;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
  // Opened before the lookup of the current system, so the input is tapped even when no system is
  // enabled.
  const input::InputTap tap(
      {.kind = input::TapEvent::Kind::PointerDown, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Down(pointerId, position);
}
void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  const input::InputTap tap(
      {.kind = input::TapEvent::Kind::PointerMove, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Move(pointerId, position);
}
void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  const input::InputTap tap(
      {.kind = input::TapEvent::Kind::PointerUp, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Up(pointerId, position);
}

void EventSystem::ReleaseAllPointers() {
  const input::InputTap tap({.kind = input::TapEvent::Kind::ReleaseAllPointers});
  EventSystem* es = current();
  if (!es) return;
  // Up erases finger entries from pointers_, so the pressed ones are copied out before any is
  // released at its last known position.
  std::vector<std::pair<int, glm::vec2>> pressed;
  for (const auto& [id, pointer] : es->pointers_)
    if (pointer.pressed) pressed.emplace_back(id, pointer.position);
  for (const auto& [id, position] : pressed) es->Up(id, position);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 wheel) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::Scroll, .position = position, .wheel = wheel});
  EventSystem* es = current();
  if (!es) return;
  Graphic* hit = es->Raycast(position);
  // A scroll handler under the pointer takes the wheel entirely, so the same notch does not also
  // turn a page.
  if (auto* h = dynamic_cast<ScrollHandler*>(FindUp<ScrollHandler>(hit ? &hit->gameObject() : nullptr))) {
    h->OnScroll({kMousePointerId, position, position, {0.0f, 0.0f}}, wheel);
    return;
  }
  // No list under the pointer: the wheel turns the pages of the screen, a page a notch (toward
  // the user is forward).
  es->EnsureFocus();
  FocusScope* scope = es->scope_.get();
  if (!scope || !scope->page) return;
  // Fractions add up until a whole notch is reached: two events of -0.5 make 1 and turn one page
  // forward.
  es->wheelPaging_ -= wheel.y;
  if (std::abs(es->wheelPaging_) < 1.0f) return;
  const int step = es->wheelPaging_ > 0.0f ? 1 : -1;
  // The remainder is dropped, so a single event of -2.5 turns one page, not two.
  es->wheelPaging_ = 0.0f;
  scope->page(step);
}

bool EventSystem::KeyDown(Key key, bool shift) {
  const KeyPress press{key, shift};
  const input::InputTap tap({.kind = input::TapEvent::Kind::Key, .key = press.Packed()});
  EventSystem* es = current();
  if (!es) return false;
  // A handler that returns false from OnKey lets the key go on to navigation.
  if (KeyboardHandler* h = es->SelectedKeyboard(); h && h->OnKey(press)) return true;
  return es->Navigate(press);
}

// Answers for keys in general: with a focus scope up it is true, even though Navigate may still
// decline a particular key.
bool EventSystem::TakesKeys() {
  EventSystem* es = current();
  if (!es) return false;
  if (es->SelectedKeyboard()) return true;
  es->EnsureFocus();
  return es->scope_.get() != nullptr;
}
bool EventSystem::TextInput(std::string_view utf8) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::Text, .name = utf8});
  EventSystem* es = current();
  KeyboardHandler* h = es ? es->SelectedKeyboard() : nullptr;
  // Text has no fallback to navigation; without a selected keyboard handler it is reported as
  // unused.
  return h && h->OnTextInput(utf8);
}
bool EventSystem::TextEditing(std::string_view utf8) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::TextEditing, .name = utf8});
  EventSystem* es = current();
  KeyboardHandler* h = es ? es->SelectedKeyboard() : nullptr;
  return h && h->OnTextEditing(utf8);
}

}  // namespace ui
