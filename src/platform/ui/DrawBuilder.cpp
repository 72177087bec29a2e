/*
 * Appends geometry to a draw list and groups it into commands. Rectangle builds a quad and passes
 * it to Mesh, which extends the last command when texture and clip match and otherwise opens a new
 * one. Earlier commands are not reopened, so grouping keeps the painting order.
 */
#include "platform/ui/DrawBuilder.h"

namespace ui {

glm::vec2 UvAt(const Rect& local, const glm::vec4& uv, glm::vec2 p) {
  const glm::vec2 size = local.size();
  // A rectangle with no width or height takes the left or bottom texture edge instead of dividing
  // by zero.
  const float fx = size.x != 0.0f ? (p.x - local.min.x) / size.x : 0.0f;
  const float fy = size.y != 0.0f ? (p.y - local.min.y) / size.y : 0.0f;
  // Local +Y is up while texture rows run from the top.
  return {uv.x + (uv.z - uv.x) * fx, uv.w - (uv.w - uv.y) * fy};
}

void DrawBuilder::Mesh(const render::TextureRef& texture, std::span<const render::Vertex2D> vertices,
                       std::span<const std::uint32_t> indices) {
  if (indices.empty()) return;
  auto& commands = out_.commands;
  if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip_) {
    render::DrawCommand2D command;
    command.texture = texture;
    // The command starts at the current end of the index list and grows with each append, so its
    // indices stay contiguous.
    command.firstIndex = static_cast<std::uint32_t>(out_.indices.size());
    command.clip = clip_;
    commands.push_back(std::move(command));
  }
  const auto base = static_cast<std::uint32_t>(out_.vertices.size());
  out_.vertices.insert(out_.vertices.end(), vertices.begin(), vertices.end());
  // Indices are shifted to the shared vertex list: with 4 vertices already there, index 2 becomes
  // 6.
  for (std::uint32_t index : indices) out_.indices.push_back(base + index);
  commands.back().indexCount += static_cast<std::uint32_t>(indices.size());
}

void DrawBuilder::Rectangle(const render::TextureRef& texture, const Placement& placement, const Rect& local,
                            const glm::vec4& uv, const glm::vec4& color) {
  // Top left, top right, bottom right, bottom left; the two triangles share the diagonal from top
  // left to bottom right.
  const glm::vec2 corners[4] = {{local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}, local.min};
  render::Vertex2D vertices[4];
  for (int i = 0; i < 4; ++i)
    vertices[i] = {placement.ToScreen(corners[i]), UvAt(local, uv, corners[i]), color};
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Mesh(texture, vertices, kQuad);
}

}  // namespace ui
