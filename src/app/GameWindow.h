#pragma once
// The game's window for one session: the SDL window, its renderer drawing every engine frame
// (the scene, the interface, then the notice that progress cannot be saved), the screen facade and the sound
// device. Closing it (the destructor) undoes all of that.
#include <functional>
#include <memory>

#include "platform/render/DrawList2D.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace app {

class SaveNotice;

class GameWindow {
 public:
  /// nullptr (with a warning) when no window or renderer can be made. `meanwhile` (the first
  /// scene's build) runs on a second thread while the window, its GL context and the shaders are
  /// made, then the sound device opens there; the window meets the game once both are done.
  static std::unique_ptr<GameWindow> Open(const window::WindowSettings& settings,
                                          const std::function<void()>& meanwhile = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  window::Window& window() { return *window_; }
  const render::Renderer& renderer() const { return *renderer_; }

 private:
  GameWindow() = default;
  std::unique_ptr<window::Window> window_;
  std::unique_ptr<render::Renderer> renderer_;
  render::DrawList2D interface_;
  std::unique_ptr<SaveNotice> saveNotice_;  // over every screen while progress cannot be saved
};

}  // namespace app
