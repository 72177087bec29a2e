#pragma once
// A hidden window with a renderer, shared by the tests that draw real frames. Without a display
// both stay null and those tests skip themselves.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Drawing.h"
#include "platform/window/Window.h"

namespace testwindow {

inline void Open(window::Window*& window, render::Renderer*& renderer, bool gles = false) {
  if (!std::getenv("DISPLAY")) return;
  window::WindowSettings settings;
  settings.hidden = true;
  settings.vsync = false;
  settings.gles = gles;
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

// Draws the scene with its interface on top, as the game's window does, and reads the frame back.
inline std::vector<std::uint8_t> DrawFrame(render::Renderer& renderer, engine::Scene& scene, int width,
                                           int height) {
  render::DrawList2D interface;
  ui::BuildDrawList(scene, interface);
  renderer.Render(scene, &interface, width, height);
  return renderer.ReadPixels(width, height);
}

// Where a test's picture goes: $STEELFIELD_SCREENSHOT_DIR keeps them for a look; otherwise the
// temp directory, never the work tree.
inline std::string ScreenshotPath(const std::string& name) {
  const char* dir = std::getenv("STEELFIELD_SCREENSHOT_DIR");
  return ((dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / name).string();
}

}  // namespace testwindow
