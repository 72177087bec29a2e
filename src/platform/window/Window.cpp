/*
 * Opens an SDL window with an OpenGL context, trying one API and then the other, and wraps both
 * for the life of the Window. Open fills a Handles step by step, so an early return releases
 * whatever exists by then; once the context is current, the Handles moves into the Window. Later
 * calls go through to SDL, and sizes and display modes are read afresh instead of being cached.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"

namespace window {

// Must be created only after the video subsystem has started, because the destructor always quits
// it. The context goes before its window and the subsystem last; the null checks cover an Open
// that gave up halfway.
struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

void RequestContext(bool gles) {
  // Clears what an earlier attempt set. The attributes have to be in place before the window is
  // created, since SDL chooses the window's pixel format from them.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// The variable counts only when it is exactly "1"; "0" or "true" leaves the choice to the
// settings.
bool GlesRequested(const WindowSettings& settings) {
  const char* env = std::getenv("STEELFIELD_GLES");
  return settings.gles || (env && std::string_view(env) == "1");
}

}  // namespace

bool AcceptableSize(int width, int height) {
  return width >= 320 && height >= 200 && width <= 16384 && height <= 16384;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Debug::LogError(std::string("No display for the window: ") + SDL_GetError());
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A starting size out of range is clamped, not refused as in SetResolution: 100x5000 opens as
  // 320x5000.
  const int w = std::clamp(settings.width, 320, 16384), h = std::clamp(settings.height, 200, 16384);
  bool gles = false;
  const bool esFirst = GlesRequested(settings);
  // Two attempts at most: core then ES by default, ES then core when ES was asked for.
  for (bool tryGles : {esFirst, !esFirst}) {
    RequestContext(tryGles);
    handles->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (handles->window) handles->context = SDL_GL_CreateContext(handles->window);
    if (handles->context) {
      gles = tryGles;
      break;
    }
    engine::Debug::LogWarning(std::string(tryGles ? "OpenGL ES 3" : "OpenGL 3.3 core") +
                              " context refused: " + SDL_GetError());
    // The next attempt needs a window made with its own attributes. The pointer is cleared so that
    // Handles cannot destroy this one a second time.
    if (handles->window) SDL_DestroyWindow(handles->window);
    handles->window = nullptr;
  }
  if (!handles->context) {
    engine::Debug::LogError("No OpenGL context for the window");
    return nullptr;
  }
  SDL_GL_MakeCurrent(handles->window, handles->context);
  std::unique_ptr<Window> window(new Window(std::move(handles), gles));
  // The swap interval belongs to the current context, so this has to come after
  // SDL_GL_MakeCurrent.
  window->SetVsync(settings.vsync);
  return window;
}

Window::Window(std::unique_ptr<Handles> handles, bool gles) : handles_(std::move(handles)), gles_(gles) {}

Window::~Window() = default;

void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(handles_->window, &width, &height);
  width = std::max(width, 1);
  height = std::max(height, 1);
}

int Window::screenWidth() const {
  int w = 0, h = 0;
  DrawableSize(w, h);
  return w;
}

int Window::screenHeight() const {
  int w = 0, h = 0;
  DrawableSize(w, h);
  return h;
}

void Window::Swap() { SDL_GL_SwapWindow(handles_->window); }

float Window::pixelRatio() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(handles_->window, &w, &h);
  // 2560 drawable pixels across 1280 points give 2; a width of 0 gives 1 instead of a division by
  // zero.
  return w > 0 ? static_cast<float>(screenWidth()) / static_cast<float>(w) : 1.0f;
}

float Window::dpi() const {
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(handles_->window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 1.0f) return ddpi;
  return 96.0f;
}

bool Window::fullScreen() const {
  // The desktop full-screen flag contains this bit, so the test recognises both kinds of SDL full
  // screen.
  return (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    engine::Debug::LogWarning(std::string("Full screen refused: ") + SDL_GetError());
}

void Window::SetResolution(int width, int height, bool fullScreen) {
  if (!AcceptableSize(width, height)) {
    engine::Debug::LogWarning("Resolution " + std::to_string(width) + "x" + std::to_string(height) +
                              " refused; keeping the window as it is");
    return;
  }
  // Full screen keeps the desktop's mode, so a requested size has to pass the check but is not
  // used.
  if (fullScreen) {
    SetFullScreen(true);
    return;
  }
  // Full screen is left first, because the size set next is that of an ordinary window.
  SetFullScreen(false);
  SDL_SetWindowSize(handles_->window, width, height);
}

Resolution Window::currentResolution() const {
  SDL_DisplayMode mode{};
  // A failed lookup is negative and becomes display 0. If the mode cannot be read either, the
  // drawable size at 60 Hz stands in.
  const int display = std::max(SDL_GetWindowDisplayIndex(handles_->window), 0);
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return {screenWidth(), screenHeight(), 60};
  return {mode.w, mode.h, mode.refresh_rate};
}

void Window::SetVsync(bool on) {
  // Only a refusal to turn vsync on is logged; failing to turn it off passes silently.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
    engine::Debug::LogWarning(std::string("Vsync unavailable: ") + SDL_GetError());
}

void Window::SetScreenSaverAllowed(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void Window::SetMouseCaptured(bool captured) { SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE); }

bool Window::mouseCaptured() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

}  // namespace window
