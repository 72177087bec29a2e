#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawBuilder.h"

namespace ui {
namespace {

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Closing punctuation stays with the character before it: a line never starts with one.
bool ClosesPhrase(char32_t cp) {
  static constexpr std::u32string_view kClosers = U"。，、．！？；：）」』》〉】〕…,.!?;:)]}\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F";
  return kClosers.find(cp) != std::u32string_view::npos;
}

struct Line {
  size_t first = 0, end = 0;  // glyph range
  float width = 0.0f;
};

float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

float WidthOf(const std::vector<LaidOutGlyph>& glyphs, size_t first, size_t end) {
  float width = 0.0f;
  for (size_t k = first; k < end; ++k) width += glyphs[k].advance;
  return width;
}

// Splits the glyphs into lines at newlines and, when wrapping, before the glyph that would pass
// `maxWidth`: at the last space or CJK character of the line, else mid-word (which does not fit).
std::vector<Line> BreakLines(const std::vector<LaidOutGlyph>& glyphs, std::u32string_view text, bool wrap,
                             float maxWidth, bool& fits) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<Line> lines(1);
  size_t lastBreak = kNone;  // the line may end after this glyph
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t cp = text[glyphs[i].sourceIndex];
    if (cp == U'\n') {
      lines.push_back({i + 1, i + 1, 0.0f});
      lastBreak = kNone;
      continue;
    }
    Line& line = lines.back();
    if (wrap && i > line.first && cp != U' ' && line.width + glyphs[i].advance > maxWidth + 1e-3f) {
      size_t cut = i;
      if (!BreaksAnywhere(cp)) {
        if (lastBreak != kNone)
          cut = lastBreak + 1;
        else
          fits = false;
      }
      while (cut > line.first + 1 && cut < glyphs.size() && ClosesPhrase(text[glyphs[cut].sourceIndex])) --cut;
      line.end = cut;
      // A space that ends a wrapped line hangs outside it.
      const bool hangs = cut > line.first && text[glyphs[cut - 1].sourceIndex] == U' ';
      line.width = WidthOf(glyphs, line.first, hangs ? cut - 1 : cut);
      lines.push_back({cut, i, WidthOf(glyphs, cut, i)});
      lastBreak = kNone;
    }
    Line& current = lines.back();
    current.width += glyphs[i].advance;
    current.end = i + 1;
    if (cp == U' ' || BreaksAnywhere(cp)) lastBreak = i;
  }
  for (const Line& line : lines)
    if (line.width > maxWidth + 1e-3f) fits = false;
  return lines;
}

}  // namespace

TextLayout LayOutText(Font& font, std::u32string_view text, const Rect& rect, const TextStyle& style,
                      float pixelsPerUnit) {
  TextLayout layout;
  if (!(style.fontSize > 0.0f) || !(pixelsPerUnit > 0.0f) || !std::isfinite(style.fontSize * pixelsPerUnit))
    return layout;
  text = text.substr(0, std::min(text.size(), kMaxLaidOutCodePoints));
  const int pixelSize =
      std::clamp(static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)), 1, Font::kMaxPixelSize);
  layout.unitsPerPixel = style.fontSize / static_cast<float>(pixelSize);
  const LineMetrics metrics = font.Metrics(pixelSize);
  layout.ascender = metrics.ascender * layout.unitsPerPixel;
  layout.descender = metrics.descender * layout.unitsPerPixel;
  const float lineHeight = metrics.lineHeight * layout.unitsPerPixel * style.lineSpacing;
  layout.lineHeight = lineHeight;

  layout.glyphs.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r') continue;
    LaidOutGlyph g;
    g.sourceIndex = i;
    if (text[i] != U'\n') {
      g.glyph = font.GetGlyph(text[i] == U'\t' ? U' ' : text[i], pixelSize);
      g.advance = g.glyph ? g.glyph->advance * layout.unitsPerPixel : 0.0f;
    }
    layout.glyphs.push_back(g);
  }
  const glm::vec2 size = rect.size();
  std::vector<Line> lines = BreakLines(layout.glyphs, text, style.wrap, size.x, layout.fits);
  if (style.truncate && lineHeight > 0.0f) {
    const auto room = static_cast<size_t>(std::max(1.0f, std::floor((size.y + 1e-3f) / lineHeight)));
    if (lines.size() > room) {
      lines.resize(room);
      layout.fits = false;
    }
  } else if (lines.size() * lineHeight > size.y + 1e-3f) {
    layout.fits = false;
  }
  layout.lineCount = static_cast<int>(lines.size());

  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  const float top = rect.max.y - (size.y - blockHeight) * VerticalFactor(style.alignment);
  std::vector<LaidOutGlyph> placed;
  placed.reserve(layout.glyphs.size());
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    glm::vec2 pen{rect.min.x + (size.x - line.width) * HorizontalFactor(style.alignment),
                  top - layout.ascender - static_cast<float>(l) * lineHeight};
    for (size_t i = line.first; i < line.end; ++i) {
      LaidOutGlyph g = layout.glyphs[i];
      g.pen = pen;
      pen.x += g.advance;
      placed.push_back(g);
    }
    layout.endPen = pen;
  }
  layout.glyphs = std::move(placed);
  return layout;
}

float BestFitSize(Font& font, std::u32string_view text, const Rect& rect, TextStyle style,
                  float pixelsPerUnit, int minSize, int maxSize) {
  int low = std::max(1, minSize), high = std::max(low, maxSize);
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    style.fontSize = static_cast<float>(mid);
    if (LayOutText(font, text, rect, style, pixelsPerUnit).fits)
      low = mid;
    else
      high = mid - 1;
  }
  return static_cast<float>(low);
}

void PopulateText(DrawBuilder& out, Font& font, const Placement& placement, const TextLayout& layout,
                  const glm::vec4& color) {
  const render::TextureRef& atlas = font.atlas();
  const glm::vec2 atlasSize{static_cast<float>(atlas->width), static_cast<float>(atlas->height)};
  const float u = layout.unitsPerPixel;
  for (const LaidOutGlyph& g : layout.glyphs) {
    if (!g.glyph || g.glyph->size.x == 0) continue;
    const glm::vec2 min{g.pen.x + g.glyph->bearing.x * u,
                        g.pen.y + (g.glyph->bearing.y - g.glyph->size.y) * u};
    const Rect quad{min, min + glm::vec2(g.glyph->size) * u};
    const glm::vec2 uv0 = glm::vec2(g.glyph->atlasPosition) / atlasSize;
    const glm::vec2 uv1 = glm::vec2(g.glyph->atlasPosition + g.glyph->size) / atlasSize;
    out.Rectangle(atlas, placement, quad, {uv0, uv1}, color);
  }
}

}  // namespace ui
