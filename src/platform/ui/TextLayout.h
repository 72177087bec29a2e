#pragma once
// Lays out a run of code points in a rectangle: shaping (see Font), lines broken where the
// Unicode line-breaking rules allow (libunibreak), right-to-left runs ordered by the Unicode
// bidirectional algorithm (FriBidi), nine-way alignment, optional vertical truncation, and the
// glyph quads that draw it. Text, input fields and the touch buttons' labels share it.
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class DrawBuilder;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  /// Height of the font in canvas units.
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines at the rectangle's width, where the line-breaking rules allow (between words,
  /// between most CJK characters, never after an opening bracket or before a closing one).
  bool wrap = true;
  /// Drops the lines below the rectangle's height (the first line always shows).
  bool truncate = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
};

struct LaidOutGlyph {
  const Glyph* glyph = nullptr;
  /// Index in the laid-out text of the first code point of the glyph's cluster.
  size_t sourceIndex = 0;
  /// Pen position on the baseline, in local units; the glyph is drawn `offset` from it.
  glm::vec2 pen{0.0f};
  float advance = 0.0f;
  glm::vec2 offset{0.0f};
  /// Bidirectional embedding level: odd reads right to left.
  int level = 0;
};

struct TextLayout {
  /// Line by line, each line in display order, left to right.
  std::vector<LaidOutGlyph> glyphs;
  /// Local units per rasterised pixel.
  float unitsPerPixel = 1.0f;
  /// Font metrics in local units.
  float ascender = 0.0f, descender = 0.0f, lineHeight = 0.0f;
  /// Pen position after the last character (where a caret goes).
  glm::vec2 endPen{0.0f};
  int lineCount = 0;
  /// False when wrapping or truncation could not keep the text inside the rectangle.
  bool fits = true;
};

/// More code points than this are not laid out (a name of megabytes stays a cheap frame).
inline constexpr size_t kMaxLaidOutCodePoints = 16384;

/// `text` laid out in `rect` (local units) for a placement of `pixelsPerUnit`, so glyphs are
/// rasterised at the size they appear on screen.
TextLayout LayOutText(Font& font, std::u32string_view text, const Rect& rect, const TextStyle& style,
                      float pixelsPerUnit);
/// The largest whole font size from `minSize` to `maxSize` at which `text` fits `rect`.
float BestFitSize(Font& font, std::u32string_view text, const Rect& rect, TextStyle style,
                  float pixelsPerUnit, int minSize, int maxSize);
/// The glyph quads of `layout`, tinted `color`.
void PopulateText(DrawBuilder& out, Font& font, const Placement& placement, const TextLayout& layout,
                  const glm::vec4& color);

}  // namespace ui
