// The interface's triangles on top of the world, and reading the frame back.
#include <algorithm>
#include <cstddef>

#include "platform/engine/Debug.h"
#include "platform/render/RendererState.h"

namespace render {

// Streams the whole list into the buffers, then draws its commands in order with depth testing
// off, so later commands cover earlier ones.
void Renderer::State::DrawUi(const DrawList2D& list, int width, int height) {
  if (list.commands.empty() || list.indices.empty()) return;
  // The interface is built by the game each frame; a bad index would read past the vertices.
  const std::uint32_t top = *std::max_element(list.indices.begin(), list.indices.end());
  // With 4 vertices the highest index allowed is 3. A single bad index drops the whole list,
  // before any GL state is touched.
  if (top >= list.vertices.size()) {
    engine::Debug::LogWarning("Interface draw list has an index past its vertices; not drawn");
    return;
  }
  // Bound before the index buffer, because the vertex array records that binding as well as the
  // attribute layout.
  gl::BindVertexArray(uiVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));

  ui.Use();
  ui.Set("uScreen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  ui.Set("uMainTex", 0);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::ActiveTexture(GL_TEXTURE0);
  const auto count = static_cast<std::uint32_t>(list.indices.size());
  for (const DrawCommand2D& cmd : list.commands) {
    // Skipping a start past the end also keeps the subtraction below from wrapping around, as both
    // values are unsigned.
    if (cmd.firstIndex >= count || cmd.indexCount == 0) continue;
    // A command running past the end is cut short: with 12 indices, one that starts at 9 and asks
    // for 6 draws 3.
    const std::uint32_t n = std::min(cmd.indexCount, count - cmd.firstIndex);
    // A negative clip width means no clipping, while a width of 0 hides the command entirely.
    if (cmd.clip.z >= 0) {
      // The list counts pixels from the top; GL from the bottom.
      gl::Enable(GL_SCISSOR_TEST);
      // In a 600 pixel high window, a clip at y 10 with height 40 gets its lower edge at 600 - 10
      // - 40 = 550. A negative height becomes 0, since GL rejects negative sizes.
      gl::Scissor(cmd.clip.x, height - cmd.clip.y - std::max(cmd.clip.w, 0), cmd.clip.z,
                  std::max(cmd.clip.w, 0));
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
    gl::BindTexture(GL_TEXTURE_2D, textures.Get(cmd.texture));
    // The last argument is a byte offset into the bound index buffer, so first index 6 becomes 24.
    gl::DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
  }
  // The last command may have left the scissor on, which would cut off later draws and clears.
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_DEPTH_TEST);
}

// Reads the window's back buffer, so call it after drawing and before the buffers are swapped.
// Sizes below 1 are raised to 1, and the result's length follows the raised sizes.
std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl::ReadBuffer(GL_BACK);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows start at the bottom; images start at the top.
  std::vector<std::uint8_t> rgba(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // With a height of 3, output row 0 comes from GL's row 2 and row 2 from row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row,
                &rgba[static_cast<size_t>(y) * row]);
  return rgba;
}

}  // namespace render
