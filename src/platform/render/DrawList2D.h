#pragma once
// The interface's drawing for one frame: textured, coloured triangles in screen pixels
// (origin top-left, y down), in painter's order. The interface builds it; the renderer draws it.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Texture.h"

namespace render {

struct Vertex2D {
  glm::vec2 position;  // pixels
  glm::vec2 uv;
  glm::vec4 color;  // multiplies the texture; straight alpha
};

struct DrawCommand2D {
  TextureRef texture;  // nullptr: plain colour
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  /// Scissor rectangle in pixels (x, y, width, height); width < 0 means none.
  glm::ivec4 clip{0, 0, -1, -1};
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace render
