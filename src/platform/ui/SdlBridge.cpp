// The interface's only contact with SDL: mouse, touch, wheel, keys, a gamepad's navigation
// buttons and text in; text entry, the IME's position and the clipboard out.
#include <SDL.h>

#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/input/KeyBindings.h"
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

std::string gClipboard;  // without a window

std::optional<Key> UiKey(const SDL_Keysym& keysym) {
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  switch (keysym.sym) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_a:
      return ctrl ? std::optional(Key::SelectAll) : std::nullopt;
    case SDLK_c:
      return ctrl ? std::optional(Key::Copy) : std::nullopt;
    case SDLK_x:
      return ctrl ? std::optional(Key::Cut) : std::nullopt;
    case SDLK_v:
      return ctrl ? std::optional(Key::Paste) : std::nullopt;
    default:
      return std::nullopt;
  }
}

bool IsMove(Key key) {
  switch (key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Tab:
    case Key::Backspace:
    case Key::Delete:
      return true;
    default:
      return false;
  }
}

bool HandleKey(const SDL_KeyboardEvent& key) {
  // While a field has focus the keyboard is the field's; otherwise only the keys the interface
  // used stay from the game, and a key let go always reaches it.
  if (key.type == SDL_KEYUP) return gTextInputActive;
  if (!gTextInputActive && input::KeyBindings::capturing()) return false;  // a key being rebound
  const std::optional<Key> uiKey = UiKey(key.keysym);
  // Space types a space in a field (as text input); a held key repeats moves, never presses.
  const bool send = uiKey && !(gTextInputActive && *uiKey == Key::Space) && (!key.repeat || IsMove(*uiKey));
  if (gTextInputActive) {
    if (send) EventSystem::KeyDown(*uiKey, (key.keysym.mod & KMOD_SHIFT) != 0);
    return true;
  }
  if (!uiKey || !EventSystem::TakesKeys()) return false;
  if (!send) return *uiKey != Key::Escape;  // a held Enter or Space: no second press, nor a jump
  return EventSystem::KeyDown(*uiKey, (key.keysym.mod & KMOD_SHIFT) != 0);
}

// A pad's buttons for navigation: the D-pad moves, A presses, B goes back, the shoulder buttons
// turn pages. Start is the game's (pause and resume).
std::optional<Key> PadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::PageUp;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::PageDown;
    default:
      return std::nullopt;
  }
}

bool HandlePadButton(const SDL_ControllerButtonEvent& button) {
  // A release always reaches the game, which may have seen the press before a dialog came up.
  if (button.state != SDL_PRESSED) return false;
  const std::optional<Key> key = PadKey(button.button);
  return key && EventSystem::TakesKeys() && EventSystem::KeyDown(*key);
}

// The left stick moves the focus a step each time it is pushed past half way along an axis, and
// again only after it came back within a third of the centre.
struct StickSteps {
  bool pushedX = false, pushedY = false;
};

void HandlePadStick(const SDL_ControllerAxisEvent& motion) {
  static StickSteps stick;
  const bool xAxis = motion.axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!xAxis && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const float v = std::fmax(-1.0f, float(motion.value) / 32767.0f);
  bool& pushed = xAxis ? stick.pushedX : stick.pushedY;
  if (pushed) {
    if (std::abs(v) < 0.33f) pushed = false;
    return;
  }
  if (std::abs(v) <= 0.5f) return;
  pushed = true;
  const Key key = xAxis ? (v < 0.0f ? Key::Left : Key::Right) : (v < 0.0f ? Key::Up : Key::Down);
  if (EventSystem::TakesKeys()) EventSystem::KeyDown(key);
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

std::string ClipboardText() {
  if (!HaveVideo()) return gClipboard;
  char* text = SDL_GetClipboardText();
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

void SetClipboardText(std::string_view utf8) {
  gClipboard = std::string(utf8);
  if (HaveVideo()) SDL_SetClipboardText(gClipboard.c_str());
}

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
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return HandlePadButton(event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
      HandlePadStick(event.caxis);
      return false;  // the game keeps its stick's state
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
