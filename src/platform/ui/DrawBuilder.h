#pragma once
// Appends an element's triangles to the frame's draw list, starting a new draw command only
// when the texture or the clip rectangle changes, so a screen of text and plain panels stays a
// handful of commands.
#include <cstdint>
#include <glm/vec4.hpp>
#include <span>

#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace ui {

/// No clipping (the draw command's convention).
inline constexpr glm::ivec4 kNoClip{0, 0, -1, -1};

class DrawBuilder {
 public:
  explicit DrawBuilder(render::DrawList2D& out) : out_(out) {}

  /// Scissor for what follows, in pixels (x, y, width, height); kNoClip for none.
  void SetClip(const glm::ivec4& clip) { clip_ = clip; }

  /// Triangles; `indices` count from the first of `vertices`.
  void Mesh(const render::TextureRef& texture, std::span<const render::Vertex2D> vertices,
            std::span<const std::uint32_t> indices);
  /// The local rectangle `local` of `placement`, textured with `uv` (u0, v0, u1, v1; v0 at the top).
  void Rectangle(const render::TextureRef& texture, const Placement& placement, const Rect& local,
                 const glm::vec4& uv, const glm::vec4& color);

 private:
  render::DrawList2D& out_;
  glm::ivec4 clip_ = kNoClip;
};

/// Texture coordinate of local point `p` when `local` shows `uv`.
glm::vec2 UvAt(const Rect& local, const glm::vec4& uv, glm::vec2 p);

}  // namespace ui
