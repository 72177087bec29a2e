// The game in a window: SDL events into the interface and the input layer, one engine frame
// per displayed frame, the scene and the interface drawn on top.
#include <SDL.h>

#include <algorithm>

#include "app/LevelFocus.h"
#include "app/Options.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace app {
namespace {

bool SaveScreenshot(const render::Renderer& renderer, const window::Window& window, const std::string& path) {
  const int w = window.screenWidth(), h = window.screenHeight();
  if (!render::WritePng(path, w, h, renderer.ReadPixels(w, h))) return false;
  engine::Debug::Log("Screenshot written to " + path);
  return true;
}

}  // namespace

int RunWindowed(const Options& options) {
  window::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.fullScreen = options.fullScreen;
  settings.gles = options.gles;
  settings.vsync = options.screenshot.empty();
  std::unique_ptr<window::Window> win = window::Window::Open(settings);
  if (!win) {
    engine::Debug::LogWarning("No window could be opened; running headless");
    return options.screenshot.empty() ? RunHeadless(options) : 1;
  }
  std::unique_ptr<render::Renderer> renderer = render::Renderer::Create();
  if (!renderer) return 1;
  window::Screen::Attach(win.get());
  ui::StopTextInput();  // SDL starts with text input on; only a focused input field turns it on
  ui::Canvas::SetScreenDpi(win->dpi());
  audio::AudioDevice::Open();

  render::DrawList2D interface;
  engine::Engine::SetRenderer([&](engine::Scene& scene) {
    ui::Canvas::SetScreenSize(win->screenWidth(), win->screenHeight());
    ui::BuildDrawList(scene, interface);
    renderer->Render(scene, &interface, win->screenWidth(), win->screenHeight());
  });
  win->onEvent = [&](const SDL_Event& event) {
    if (ui::HandleSdlEvent(event)) return;
    // A click into the world during play takes the mouse for looking; that click does not fire.
    if (event.type == SDL_MOUSEBUTTONDOWN && !win->mouseCaptured() && LevelIsPlaying()) {
      win->SetMouseCaptured(true);
      return;
    }
    input::HandleSdlEvent(event);
  };
  win->onFocusLost = [] { PauseRunningLevel(); };
  win->onEnterBackground = [] { PauseRunningLevel(); };

  const bool fixedStep = !options.screenshot.empty();
  Uint64 last = SDL_GetPerformanceCounter();
  int code = 0;
  for (int frame = 1; win->PollEvents() && !engine::Application::quitRequested(); ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float measured = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    engine::Engine::Tick(fixedStep ? kFixedFrameSeconds : std::min(measured, 0.1f));
    if (input::Input::GetButtonDown("Pause")) PauseRunningLevel();
    if (win->mouseCaptured() && !LevelIsPlaying()) win->SetMouseCaptured(false);  // dialogs need the pointer
    const bool lastFrame = options.frames > 0 && frame >= options.frames;
    if (lastFrame && fixedStep && !SaveScreenshot(*renderer, *win, options.screenshot)) code = 1;
    win->Swap();
    if (lastFrame) break;
  }

  engine::Engine::SetRenderer(nullptr);
  engine::Engine::Reset();
  window::Screen::Attach(nullptr);
  audio::AudioDevice::Close();
  input::CloseGamepads();
  renderer.reset();
  return code;
}

}  // namespace app
