// The game in a window: SDL events into the interface and the input layer, one engine frame
// per displayed frame, the scene and the interface drawn on top.
#include <SDL.h>

#include <algorithm>

#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/Options.h"
#include "front_end/GameSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace app {
namespace {

bool SaveScreenshot(const render::Renderer& renderer, const window::Window& window, const std::string& path) {
  const int w = window.screenWidth(), h = window.screenHeight();
  if (!render::WritePng(path, w, h, renderer.ReadPixels(w, h))) return false;
  engine::Debug::Log("Screenshot written to " + path);
  return true;
}

}  // namespace

int RunWindowed(const Options& options, const std::function<bool()>& startScene) {
  window::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.fullScreen = options.fullScreen;
  settings.gles = options.gles;
  settings.vsync = options.screenshot.empty();
  bool started = false;
  std::unique_ptr<GameWindow> game = GameWindow::Open(settings, [&] { started = startScene(); });
  if (!started) return 1;
  if (!game) {
    if (!options.screenshot.empty()) return 1;
    engine::Debug::LogWarning("Running headless");
    return RunHeadless(options);
  }
  window::Window* win = &game->window();
  // The stored display settings, unless the command line asked for full screen or a fixed-step
  // screenshot (which needs no vsync).
  if (!options.fullScreen && options.screenshot.empty()) GameSettings::ApplyDisplay();
  FrameLoop loop([win](bool captured) { win->SetMouseCaptured(captured); });

  const bool fixedStep = !options.screenshot.empty();
  Uint64 last = SDL_GetPerformanceCounter();
  int code = 0;
  for (int frame = 1;; ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float measured = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    if (!loop.Step(fixedStep ? kFixedFrameSeconds : std::min(measured, 0.1f))) break;
    const bool lastFrame = options.frames > 0 && frame >= options.frames;
    if (lastFrame && fixedStep && !SaveScreenshot(game->renderer(), *win, options.screenshot)) code = 1;
    win->Swap();
    if (lastFrame) break;
  }

  engine::Engine::Reset();
  return code;
}

}  // namespace app
