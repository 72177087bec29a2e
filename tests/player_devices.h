#pragma once
// A player's mouse, keyboard, touch screen and window for the whole game, headless: real SDL
// events go into the event queue of a hidden window (SDL's dummy video driver, which also grants
// the captured mouse that play needs) and every frame runs through the window loop's own body
// (app::FrameLoop): the window's focus, minimise and resize handling, then the routing (the
// captured mouse to the game only, else the interface first, a click into the world takes the
// mouse, the rest to the input layer), then the engine frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "front_end/FrontEndDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

class PlayerDevices {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  PlayerDevices() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("steelfield test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ui::Canvas::SetScreenSize(kWidth, kHeight);
    input::Input::Reset();
    input::VirtualInput::Reset();
    input::InputScheme::Reset();
  }
  ~PlayerDevices() {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    input::Input::Reset();
    input::VirtualInput::Reset();
    input::InputScheme::Reset();
  }
  bool ready() const { return window_ != nullptr; }
  bool mouseCaptured() const { return SDL_GetRelativeMouseMode(); }

  /// Runs `frames` frames of 1/60 s, handing over the events queued before each.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) loop_.Step(app::kFixedFrameSeconds);
  }

  /// The centre of a shown interface element, in window pixels.
  static SDL_Point CentreOf(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<ui::RectTransform>();
    const glm::vec2 c = rect ? rect->screenRect().center() : glm::vec2(kWidth / 2, kHeight / 2);
    return {static_cast<int>(c.x), static_cast<int>(c.y)};
  }

  /// A left click at `at`: down, a frame, up, a frame.
  void Click(SDL_Point at) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
    Frames(1);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
    Frames(1);
  }
  /// Clicks the shown element at `path` (see front_end::driver::Find); false when it is not shown.
  bool ClickOn(std::string_view path) {
    engine::GameObject* element = front_end::driver::Find(path);
    if (!element) return false;
    Click(CentreOf(*element));
    return true;
  }
  void MouseButton(Uint32 type, Uint8 button, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    Push(e);
  }
  /// Captured-mouse motion: turns the view.
  void MouseMove(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
  }
  void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
  }
  /// A key pressed for one frame and let go.
  void Tap(SDL_Scancode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }

  /// The window manager's word about the window: focus lost, minimised.
  void WindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_);
    e.window.event = static_cast<Uint8>(event);
    Push(e);
  }
  /// The player drags the window to `width` x `height`; SDL queues the size change.
  void Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

  /// One finger: down on `at`, held for `frames`, up.
  void Touch(SDL_Point at, int frames = 2) {
    Finger(SDL_FINGERDOWN, at);
    Frames(frames);
    Finger(SDL_FINGERUP, at);
    Frames(1);
  }
  bool TouchOn(std::string_view path, int frames = 2) {
    engine::GameObject* element = front_end::driver::Find(path);
    if (!element) return false;
    Touch(CentreOf(*element), frames);
    return true;
  }
  void TouchOn(const engine::GameObject& element, int frames = 2) { Touch(CentreOf(element), frames); }
  void Finger(Uint32 type, SDL_Point at, SDL_FingerID id = 4242) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(at.x) / kWidth;
    e.tfinger.y = static_cast<float>(at.y) / kHeight;
    Push(e);
  }
  /// Any other event (a pad's stick, say), queued as the device would.
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }

 private:
  SDL_Window* window_ = nullptr;
  app::FrameLoop loop_{[](bool captured) { SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE); }};
};
