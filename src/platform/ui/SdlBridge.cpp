// The interface's only contact with SDL: mouse, touch, wheel, keys and text in; text entry and
// the IME's position out.
#include <SDL.h>

#include <unordered_map>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/TextInput.h"

namespace ui {
namespace {

bool gTextInputActive = false;
glm::vec2 gMousePosition{0.0f};

bool HaveVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Drawable pixels per window coordinate (2 on a high-density screen).
glm::vec2 PixelsPerWindowUnit(SDL_Window* window) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return {1.0f, 1.0f};
  return Canvas::screenSize() / glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

glm::vec2 MouseToPixels(Uint32 windowId, int x, int y) {
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) *
         PixelsPerWindowUnit(SDL_GetWindowFromID(windowId));
}

// SDL's finger ids are large and arbitrary; the event system gets small numbers from 0 up.
int PointerIdOf(SDL_FingerID finger, bool release) {
  static std::unordered_map<SDL_FingerID, int> ids;
  auto it = ids.find(finger);
  if (it == ids.end()) {
    auto taken = [](int n) {
      for (const auto& [finger, id] : ids)
        if (id == n) return true;
      return false;
    };
    int next = 0;
    while (taken(next)) ++next;
    it = ids.emplace(finger, next).first;
  }
  const int id = it->second;
  if (release) ids.erase(it);
  return id;
}

bool OverElement(int pointerId) {
  EventSystem* es = EventSystem::current();
  return es && es->IsPointerOverElement(pointerId);
}

bool HandleKey(const SDL_KeyboardEvent& key) {
  if (!gTextInputActive) return false;
  if (key.type == SDL_KEYDOWN) {
    switch (key.keysym.sym) {
      case SDLK_BACKSPACE:
        EventSystem::KeyDown(Key::Backspace);
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        EventSystem::KeyDown(Key::Enter);
        break;
      case SDLK_ESCAPE:
        EventSystem::KeyDown(Key::Escape);
        break;
      default:
        break;
    }
  }
  return true;  // while a field has focus the keyboard is the field's
}

}  // namespace

void StartTextInput(const Rect& screenRect) {
  gTextInputActive = true;
  if (!HaveVideo()) return;
  SDL_Window* window = SDL_GetKeyboardFocus();
  const glm::vec2 scale = PixelsPerWindowUnit(window);
  SDL_Rect rect{static_cast<int>(screenRect.min.x / scale.x), static_cast<int>(screenRect.min.y / scale.y),
                static_cast<int>(screenRect.size().x / scale.x),
                static_cast<int>(screenRect.size().y / scale.y)};
  SDL_SetTextInputRect(&rect);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void StopTextInput() {
  gTextInputActive = false;
  if (HaveVideo()) SDL_StopTextInput();
}

bool TextInputActive() { return gTextInputActive; }

bool HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as mouse events; the finger events below handle them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      gMousePosition = MouseToPixels(event.button.windowID, event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        EventSystem::PointerDown(kMousePointerId, gMousePosition);
        return OverElement(kMousePointerId);
      }
      const bool used = OverElement(kMousePointerId);
      EventSystem::PointerUp(kMousePointerId, gMousePosition);
      return used;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      gMousePosition = MouseToPixels(event.motion.windowID, event.motion.x, event.motion.y);
      EventSystem::PointerMove(kMousePointerId, gMousePosition);
      return OverElement(kMousePointerId);
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      EventSystem::Scroll(gMousePosition, glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      EventSystem* es = EventSystem::current();
      return es && es->Raycast(gMousePosition) != nullptr;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * Canvas::screenSize();
      const int id = PointerIdOf(event.tfinger.fingerId, event.type == SDL_FINGERUP);
      const bool wasOver = OverElement(id);
      if (event.type == SDL_FINGERDOWN) EventSystem::PointerDown(id, position);
      if (event.type == SDL_FINGERMOTION) EventSystem::PointerMove(id, position);
      if (event.type == SDL_FINGERUP) EventSystem::PointerUp(id, position);
      return wasOver || OverElement(id);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(event.key);
    case SDL_TEXTINPUT:
      return EventSystem::TextInput(event.text.text);
    case SDL_TEXTEDITING:
      return EventSystem::TextEditing(event.edit.text);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) EventSystem::ReleaseAllPointers();
      return false;
    default:
      return false;
  }
}

}  // namespace ui
