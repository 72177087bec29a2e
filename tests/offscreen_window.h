#pragma once
// A hidden window with a renderer, shared by the tests that draw real frames. Without a display
// both stay null and those tests skip themselves.
#include <cstdlib>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace testwindow {

inline void Open(window::Window*& window, render::Renderer*& renderer) {
  if (!std::getenv("DISPLAY")) return;
  window::WindowSettings settings;
  settings.hidden = true;
  settings.vsync = false;
  window = window::Window::Open(settings).release();
  if (window) renderer = render::Renderer::Create().release();
}

// The renderer goes first: its GPU resources belong to the window's context.
inline void Close(window::Window*& window, render::Renderer*& renderer) {
  delete renderer;
  delete window;
  renderer = nullptr;
  window = nullptr;
}

}  // namespace testwindow
