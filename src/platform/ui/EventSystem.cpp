#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/input/InputTap.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"

namespace ui {
namespace {

std::vector<EventSystem*> gEnabled;  // in the order enabled; the last is current

// The first enabled component at or above `object` that handles H.
template <class H>
engine::Component* FindUp(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

template <class H>
H* As(const engine::Ref<engine::Component>& ref) {
  return dynamic_cast<H*>(ref.get());
}

class RaycastWalker : public CanvasWalker {
 public:
  explicit RaycastWalker(glm::vec2 point) : point_(point) {}
  void Enter(engine::GameObject& object, const Placement& placement, const glm::ivec4& clip) override {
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
  pointers_.clear();
}

void EventSystem::SetSelectedGameObject(engine::GameObject* object) {
  if (selecting_ || object == selected_.get()) return;
  selecting_ = true;
  engine::GameObject* old = selected_.get();
  selected_.Reset(object);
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
}

Graphic* EventSystem::Raycast(glm::vec2 position) const {
  RaycastWalker walker(position);
  WalkCanvases(scene(), walker);
  return walker.hit;
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed && (it->second.press || it->second.drag);
}

void EventSystem::UpdateHover(Pointer& pointer, const PointerEventData& data, engine::Component* target) {
  engine::Component* old = pointer.hover.get();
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
  if (!selectable || &selectable->gameObject() != selected_.get()) SetSelectedGameObject(nullptr);

  if (auto* h = dynamic_cast<PointerPressHandler*>(press)) h->OnPointerDown(data);
  if (auto* h = dynamic_cast<PointerDragHandler*>(drag); h && !h->UsesDragThreshold()) {
    pointers_[id].dragging = true;
    h->OnBeginDrag(data);
  }
}

void EventSystem::Move(int id, glm::vec2 position) {
  if (id != kMousePointerId && !pointers_.contains(id)) return;
  Pointer& p = pointers_[id];
  const PointerEventData data{id, position, p.pressPosition, position - p.position};
  p.position = position;
  Graphic* hit = Raycast(position);
  UpdateHover(p, data, FindUp<PointerPressHandler>(hit ? &hit->gameObject() : nullptr));
  if (!p.pressed) return;
  auto* drag = As<PointerDragHandler>(p.drag);
  if (!p.dragging && drag && glm::distance(position, p.pressPosition) >= pixelDragThreshold) {
    // Another element taking the drag (a scroll view under a button) cancels the press.
    if (p.press && p.press.get() != p.drag.get()) {
      auto* press = As<PointerPressHandler>(p.press);
      p.press.Reset();
      p.eligibleForClick = false;
      press->OnPointerUp(data);
    }
    pointers_[id].dragging = true;
    drag->OnBeginDrag(data);
  }
  if (pointers_[id].dragging && drag) drag->OnDrag(data);
}

void EventSystem::Up(int id, glm::vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end() || !it->second.pressed) return;
  Pointer p = it->second;
  it->second.pressed = it->second.dragging = it->second.eligibleForClick = false;
  it->second.press.Reset();
  it->second.drag.Reset();
  const PointerEventData data{id, position, p.pressPosition, position - p.position};
  Graphic* hit = Raycast(position);
  engine::Component* over = FindUp<PointerPressHandler>(hit ? &hit->gameObject() : nullptr);
  if (auto* press = As<PointerPressHandler>(p.press)) {
    press->OnPointerUp(data);
    if (p.eligibleForClick && over == p.press.get()) press->OnPointerClick(data);
  }
  if (auto* drag = As<PointerDragHandler>(p.drag); drag && p.dragging) drag->OnEndDrag(data);
  it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A finger that lifts leaves; the mouse stays over what it is over.
  UpdateHover(it->second, data, id == kMousePointerId ? over : nullptr);
  if (id != kMousePointerId) pointers_.erase(id);
}

KeyboardHandler* EventSystem::SelectedKeyboard() const {
  engine::GameObject* selected = selected_.get();
  if (!selected || !selected->activeInHierarchy()) return nullptr;
  for (const auto& c : selected->components())
    if (auto* h = dynamic_cast<KeyboardHandler*>(c.get()); h && c->enabled()) return h;
  return nullptr;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::PointerDown, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Down(pointerId, position);
}
void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::PointerMove, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Move(pointerId, position);
}
void EventSystem::PointerUp(int pointerId, glm::vec2 position) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::PointerUp, .pointer = pointerId, .position = position});
  if (EventSystem* es = current()) es->Up(pointerId, position);
}

void EventSystem::ReleaseAllPointers() {
  const input::InputTap tap({.kind = input::TapEvent::Kind::ReleaseAllPointers});
  EventSystem* es = current();
  if (!es) return;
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
  if (auto* h = dynamic_cast<ScrollHandler*>(FindUp<ScrollHandler>(hit ? &hit->gameObject() : nullptr)))
    h->OnScroll({kMousePointerId, position, position, {0.0f, 0.0f}}, wheel);
}

bool EventSystem::KeyDown(Key key) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::Key, .key = static_cast<int>(key)});
  EventSystem* es = current();
  KeyboardHandler* h = es ? es->SelectedKeyboard() : nullptr;
  return h && h->OnKey(key);
}
bool EventSystem::TextInput(std::string_view utf8) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::Text, .name = utf8});
  EventSystem* es = current();
  KeyboardHandler* h = es ? es->SelectedKeyboard() : nullptr;
  return h && h->OnTextInput(utf8);
}
bool EventSystem::TextEditing(std::string_view utf8) {
  const input::InputTap tap({.kind = input::TapEvent::Kind::TextEditing, .name = utf8});
  EventSystem* es = current();
  KeyboardHandler* h = es ? es->SelectedKeyboard() : nullptr;
  return h && h->OnTextEditing(utf8);
}

}  // namespace ui
