/*
 * Draws the focus ring and the prompt badges from untextured rectangles, fans and a centred
 * caption, all appended to the caller's DrawBuilder. The ring is measured mostly in screen pixels,
 * turned into local units through the placement's scale, while badges are sized in local units
 * from the control's height. Later shapes cover earlier ones, so each shadow goes in before the
 * shape it outlines and the letter comes last. Nothing is kept between calls: the prompt asks for
 * the last input device each time.
 */
#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/input/InputScheme.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace ui {
namespace {

constexpr glm::vec4 kRing{1.0f, 0.86f, 0.28f, 1.0f};
constexpr glm::vec4 kRingShadow{0.0f, 0.0f, 0.0f, 0.75f};
constexpr glm::vec4 kLetter{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kKeyCap{0.94f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kKeyLetter{0.08f, 0.10f, 0.14f, 1.0f};
// The pad's usual face colours.
glm::vec4 PadColour(char letter) {
  // Any letter besides A, B and X gets the last colour, so Y has no case of its own.
  switch (letter) {
    case 'A':
      return {0.20f, 0.66f, 0.29f, 1.0f};
    case 'B':
      return {0.80f, 0.20f, 0.18f, 1.0f};
    case 'X':
      return {0.18f, 0.42f, 0.85f, 1.0f};
    default:
      return {0.85f, 0.66f, 0.10f, 1.0f};
  }
}

// A frame of `width` around `r` (local units).
void Frame(DrawBuilder& out, const Placement& placement, const Rect& r, float width, const glm::vec4& color) {
  const glm::vec4 uv{0, 0, 1, 1};
  // The top and bottom strips take the full width and the side strips stop short of them, so no
  // corner is painted twice; an overlap would show darker in the translucent shadow colour. With y
  // from 0 to 40 and width 6, the sides span 6 to 34.
  out.Rectangle(nullptr, placement, {{r.min.x, r.max.y - width}, r.max}, uv, color);
  out.Rectangle(nullptr, placement, {r.min, {r.max.x, r.min.y + width}}, uv, color);
  out.Rectangle(nullptr, placement, {{r.min.x, r.min.y + width}, {r.min.x + width, r.max.y - width}}, uv,
                color);
  out.Rectangle(nullptr, placement, {{r.max.x - width, r.min.y + width}, {r.max.x, r.max.y - width}}, uv,
                color);
}

void Disc(DrawBuilder& out, const Placement& placement, glm::vec2 centre, float radius,
          const glm::vec4& color) {
  constexpr int kSides = 28;
  std::vector<render::Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  vertices.push_back({placement.ToScreen(centre), {0.5f, 0.5f}, color});
  // The last rim point repeats the first one's angle, which closes the circle without wrapping an
  // index.
  for (int i = 0; i <= kSides; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    vertices.push_back(
        {placement.ToScreen(centre + radius * glm::vec2(std::cos(a), std::sin(a))), {0.5f, 0.5f}, color});
    // Vertex 0 is the centre and rim point i is vertex i + 1, so i = 1 adds triangle 0, 1, 2 and i
    // = 28 adds 0, 28, 29.
    if (i > 0)
      indices.insert(indices.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
  }
  out.Mesh(nullptr, vertices, indices);
}

void Caption(DrawBuilder& out, const Placement& placement, const Rect& r, const std::string& text, float size,
             const glm::vec4& color) {
  TextStyle style;
  style.fontSize = size;
  style.alignment = TextAnchor::MiddleCenter;
  style.wrap = false;
  style.truncate = false;
  const std::u32string codePoints = DecodeUtf8(text);
  Font& font = Font::Default();
  const TextLayout layout = LayOutText(font, codePoints, r, style, placement.PixelsPerUnit().y);
  PopulateText(out, font, placement, layout, color);
}

}  // namespace

void PopulateFocusRing(DrawBuilder& out, const Placement& placement) {
  // The floor keeps a placement scaled to nothing from dividing by zero.
  const float unit = 1.0f / std::max(placement.PixelsPerUnit().y, 1e-3f);  // one pixel
  const Rect& r = placement.rect;
  const float gap = std::max(3.0f, 4.0f * unit);
  const Rect outer{r.min - glm::vec2(gap + 4.0f * unit), r.max + glm::vec2(gap + 4.0f * unit)};
  // The ring sits one pixel inside the wider shadow frame, leaving a dark pixel along both its
  // edges. The shadow reaches 2 pixels into the gap, which is at least 4 pixels, so it stays clear
  // of the control.
  Frame(out, placement, outer, 6.0f * unit, kRingShadow);
  Frame(out, placement, {outer.min + glm::vec2(unit), outer.max - glm::vec2(unit)}, 4.0f * unit, kRing);
}

void PopulatePrompt(DrawBuilder& out, const Placement& placement, PromptButton button) {
  const input::Device device = input::InputScheme::lastDevice();
  if (device != input::Device::Gamepad && device != input::Device::Keyboard) return;
  const Rect& r = placement.rect;
  const float size = std::clamp(0.45f * r.size().y, 22.0f, 34.0f);
  const glm::vec2 corner{r.min.x, r.max.y};
  if (device == input::Device::Gamepad) {
    // A quarter of the disc hangs out past the corner, to the left and above.
    PopulatePadButton(out, placement, corner + glm::vec2(size * 0.25f, -size * 0.25f), size,
                      button == PromptButton::Press ? 'A' : 'B');
    return;
  }
  const float width = button == PromptButton::Press ? size : size * 1.7f;
  const Rect cap{corner + glm::vec2(-width * 0.25f, -size * 0.75f),
                 corner + glm::vec2(width * 0.75f, size * 0.25f)};
  out.Rectangle(nullptr, placement, {cap.min - glm::vec2(1.5f), cap.max + glm::vec2(1.5f)}, {0, 0, 1, 1},
                kRingShadow);
  out.Rectangle(nullptr, placement, cap, {0, 0, 1, 1}, kKeyCap);
  Caption(out, placement, cap, button == PromptButton::Press ? "↵" : "Esc", size * 0.62f, kKeyLetter);
}

void PopulatePadButton(DrawBuilder& out, const Placement& placement, glm::vec2 centre, float diameter,
                       char letter) {
  Disc(out, placement, centre, diameter * 0.5f + 1.5f, kRingShadow);
  Disc(out, placement, centre, diameter * 0.5f, PadColour(letter));
  Caption(out, placement, {centre - glm::vec2(diameter * 0.5f), centre + glm::vec2(diameter * 0.5f)},
          std::string(1, letter), diameter * 0.72f, kLetter);
}

}  // namespace ui
