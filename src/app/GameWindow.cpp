#include "app/GameWindow.h"

#include <future>

#include "app/SaveNotice.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Screen.h"

namespace app {

std::unique_ptr<GameWindow> GameWindow::Open(const window::WindowSettings& settings,
                                             const std::function<void()>& meanwhile) {
  // Making the window and compiling the shaders touch only SDL, OpenGL and the log, and the scene's
  // build and wake never reach those, so the two share the start-up's time. The sound device
  // follows the scene as before, so the scene's sources are made before it opens.
  std::future<void> besides = std::async(std::launch::async, [&meanwhile] {
    if (meanwhile) meanwhile();
    audio::AudioDevice::Open();
  });
  std::unique_ptr<GameWindow> game(new GameWindow);
  game->window_ = window::Window::Open(settings);
  if (game->window_) game->renderer_ = render::Renderer::Create();
  besides.get();
  if (!game->renderer_) {
    if (!game->window_) engine::Debug::LogWarning("No window could be opened");
    audio::AudioDevice::Close();  // a game without its window runs silent, as headless
    return nullptr;
  }
  window::Screen::Attach(game->window_.get());
  ui::StopTextInput();  // SDL starts with text input on; only a focused input field turns it on
  ui::Canvas::SetScreenDpi(game->window_->dpi());
  input::OpenGamepads();
  game->saveNotice_ = std::make_unique<SaveNotice>();
  GameWindow* g = game.get();
  engine::Engine::SetRenderer([g](engine::Scene& scene) {
    window::Window& win = *g->window_;
    ui::Canvas::SetScreenSize(win.screenWidth(), win.screenHeight());
    ui::BuildDrawList(scene, g->interface_);
    g->saveNotice_->Update();
    g->saveNotice_->AppendTo(g->interface_);
    g->renderer_->Render(scene, &g->interface_, win.screenWidth(), win.screenHeight());
  });
  return game;
}

GameWindow::~GameWindow() {
  if (!renderer_) return;  // never fully opened
  engine::Engine::SetRenderer(nullptr);
  window::Screen::Attach(nullptr);
  audio::AudioDevice::Close();
  input::CloseGamepads();
  renderer_.reset();
}

}  // namespace app
