#pragma once
// Draws a scene and the interface into the current OpenGL context, once per frame:
//
//   auto renderer = render::Renderer::Create();   // after the window made its context
//   engine::Engine::SetRenderer([&](engine::Scene& s) {
//     renderer->Render(s, &uiDrawList, window->screenWidth(), window->screenHeight());
//     window->Swap();
//   });
//
// Per enabled camera (lowest depth first): the sun's shadow map, the opaque world (culled to
// the camera's view), the sky, decals, transparent surfaces and particles, then the view-model
// layer over a cleared depth buffer. The world is drawn at the quality level's render scale
// and stretched to the window; the interface is drawn on top at full resolution.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList2D.h"

namespace engine {
class Scene;
}

namespace render {

/// What the last frame drew, for tests, benchmarks and an on-screen counter.
struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;  // outside every camera's view
  int triangles = 0;
  int particles = 0;
  int decals = 0;
  int shadowCasters = 0;
  int renderWidth = 0;  // of the world, after the render scale
  int renderHeight = 0;
};

class Renderer {
 public:
  /// A renderer for the current context; nullptr (with an error line) when the context lacks
  /// what it needs. Its GPU resources go with it, so destroy it before the context.
  static std::unique_ptr<Renderer> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws `scene` and then `ui` (may be nullptr) into the window's `drawableWidth` x
  /// `drawableHeight` pixels.
  void Render(engine::Scene& scene, const DrawList2D* ui, int drawableWidth, int drawableHeight);
  /// The frame just drawn (before the window swaps), RGBA rows from the top.
  std::vector<std::uint8_t> ReadPixels(int width, int height) const;
  const FrameStats& stats() const { return stats_; }

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  FrameStats stats_;
};

/// Writes RGBA rows (from the top) as a PNG; false (with an error line) when the file cannot
/// be written or `rgba` is not width * height * 4 bytes.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace render
