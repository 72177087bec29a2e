#include "platform/ui/TextLayout.h"

#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/ui/DrawBuilder.h"

namespace ui {
namespace {

// The game's text is Chinese: its rules make “ and ” open and close like brackets.
constexpr const char* kLineBreakLanguage = "zh";

struct Line {
  size_t first = 0, end = 0;  // glyph range
  float width = 0.0f;
};

// The anchors run in rows of three: left, centre, right; upper, middle, lower.
float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return static_cast<float>(row) * 0.5f;
}

float WidthOf(const std::vector<LaidOutGlyph>& glyphs, size_t first, size_t end) {
  float width = 0.0f;
  for (size_t k = first; k < end; ++k) width += glyphs[k].advance;
  return width;
}

// Marks and joiners are drawn by the face that draws the character they belong to.
bool FollowsItsBase(char32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);  // variation selectors
  }
}

// The bidirectional embedding level of each code point of one paragraph (Unicode bidirectional
// algorithm; the paragraph's direction from its first strong character).
std::vector<FriBidiLevel> BidiLevels(std::u32string_view paragraph) {
  const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
  std::vector<FriBidiLevel> levels(paragraph.size(), 0);
  if (paragraph.empty()) return levels;
  const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
  std::vector<FriBidiCharType> types(paragraph.size());
  std::vector<FriBidiBracketType> brackets(paragraph.size());
  fribidi_get_bidi_types(chars, length, types.data());
  if (std::none_of(types.begin(), types.end(), [](FriBidiCharType t) { return FRIBIDI_IS_RTL(t); }))
    return levels;  // all left to right: the common case costs no more
  fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
      0)
    std::fill(levels.begin(), levels.end(), 0);
  return levels;
}

// The glyphs of `text` in logical order: each paragraph cut into runs of one face and one
// direction, each run shaped; a newline is a glyph of its own with nothing to draw.
std::vector<LaidOutGlyph> ShapeText(Font& font, std::u32string_view text, int pixelSize,
                                    float unitsPerPixel) {
  std::vector<LaidOutGlyph> glyphs;
  glyphs.reserve(text.size());
  std::vector<ShapedGlyph> shaped;
  for (size_t paragraph = 0; paragraph <= text.size();) {
    const size_t newline = std::min(text.find(U'\n', paragraph), text.size());
    const std::vector<FriBidiLevel> levels = BidiLevels(text.substr(paragraph, newline - paragraph));
    int face = 0;
    for (size_t k = paragraph; k < newline;) {
      if (text[k] == U'\r') {
        ++k;
        continue;
      }
      const FriBidiLevel level = levels[k - paragraph];
      face = k > paragraph && FollowsItsBase(text[k]) ? face : font.FaceFor(text[k]);
      size_t end = k + 1;
      while (end < newline && text[end] != U'\r' && levels[end - paragraph] == level &&
             (FollowsItsBase(text[end]) || font.FaceFor(text[end]) == face))
        ++end;
      shaped.clear();
      font.Shape(text, k, end - k, face, (level & 1) != 0, pixelSize, shaped);
      for (const ShapedGlyph& s : shaped) {
        LaidOutGlyph g;
        g.glyph = s.glyph;
        g.sourceIndex = s.cluster;
        g.advance = s.advance * unitsPerPixel;
        g.offset = s.offset * unitsPerPixel;
        g.level = static_cast<unsigned char>(level);  // 0 to 125
        glyphs.push_back(g);
      }
      k = end;
    }
    if (newline < text.size()) {
      LaidOutGlyph g;
      g.sourceIndex = newline;
      glyphs.push_back(g);
    }
    paragraph = newline + 1;
  }
  return glyphs;
}

// Where the line-breaking rules allow a line to end: `breaks[k]` tells of the gap after code
// point k.
std::vector<char> BreakOpportunities(std::u32string_view text) {
  static std::once_flag initialised;
  std::call_once(initialised, init_linebreak);
  std::vector<char> breaks(text.size());
  static_assert(sizeof(utf32_t) == sizeof(char32_t));
  if (!text.empty())
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), kLineBreakLanguage,
                         breaks.data());
  return breaks;
}

// Splits the glyphs into lines at newlines and, when wrapping, before the cluster that would pass
// `maxWidth`: at the line's last break opportunity, else mid-word (which does not fit).
std::vector<Line> BreakLines(const std::vector<LaidOutGlyph>& glyphs, std::u32string_view text, bool wrap,
                             float maxWidth, bool& fits) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  const std::vector<char> breaks = wrap ? BreakOpportunities(text) : std::vector<char>();
  auto startsCluster = [&](size_t k) { return k == 0 || glyphs[k].sourceIndex != glyphs[k - 1].sourceIndex; };
  auto breaksAfter = [&](size_t k) {
    if (k + 1 >= glyphs.size()) return false;
    const size_t next = glyphs[k + 1].sourceIndex;
    return next > glyphs[k].sourceIndex && breaks[next - 1] == LINEBREAK_ALLOWBREAK;
  };
  auto clusterWidth = [&](size_t k) {
    float width = glyphs[k].advance;
    for (size_t m = k + 1; m < glyphs.size() && !startsCluster(m); ++m) width += glyphs[m].advance;
    return width;
  };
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
    if (wrap && i > line.first && startsCluster(i) && cp != U' ' &&
        line.width + clusterWidth(i) > maxWidth + 1e-3f) {
      size_t cut = i;
      if (lastBreak != kNone)
        cut = lastBreak + 1;
      else
        fits = false;
      line.end = cut;
      // A space that ends a wrapped line hangs outside it.
      const bool hangs = cut > line.first && text[glyphs[cut - 1].sourceIndex] == U' ';
      line.width = WidthOf(glyphs, line.first, hangs ? cut - 1 : cut);
      lines.push_back({cut, i, WidthOf(glyphs, cut, i)});
      lastBreak = kNone;
      for (size_t k = cut; k < i; ++k)
        if (breaksAfter(k)) lastBreak = k;
    }
    Line& current = lines.back();
    current.width += glyphs[i].advance;
    current.end = i + 1;
    if (wrap && breaksAfter(i)) lastBreak = i;
  }
  for (const Line& line : lines)
    if (line.width > maxWidth + 1e-3f) fits = false;
  return lines;
}

// A line's glyphs from logical into display order: from the highest level down to the lowest
// odd one, every stretch at that level or above is reversed.
void ToDisplayOrder(std::vector<LaidOutGlyph>::iterator first, std::vector<LaidOutGlyph>::iterator end) {
  int highest = 0, lowestOdd = 1000;
  for (auto it = first; it != end; ++it) {
    highest = std::max(highest, it->level);
    if (it->level & 1) lowestOdd = std::min(lowestOdd, it->level);
  }
  for (int level = highest; level >= lowestOdd; --level)
    for (auto it = first; it != end;) {
      if (it->level < level) {
        ++it;
        continue;
      }
      auto stretchEnd = std::find_if(it, end, [&](const LaidOutGlyph& g) { return g.level < level; });
      std::reverse(it, stretchEnd);
      it = stretchEnd;
    }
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

  std::u32string spaced(text);  // a tab shows as a space
  std::replace(spaced.begin(), spaced.end(), U'\t', U' ');
  layout.glyphs = ShapeText(font, spaced, pixelSize, layout.unitsPerPixel);
  const glm::vec2 size = rect.size();
  std::vector<Line> lines = BreakLines(layout.glyphs, spaced, style.wrap, size.x, layout.fits);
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
    const size_t lineStart = placed.size();
    for (size_t i = line.first; i < line.end; ++i)
      if (layout.glyphs[i].glyph) placed.push_back(layout.glyphs[i]);  // newlines draw nothing
    ToDisplayOrder(placed.begin() + static_cast<std::ptrdiff_t>(lineStart), placed.end());
    for (size_t i = lineStart; i < placed.size(); ++i) {
      placed[i].pen = pen;
      pen.x += placed[i].advance;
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
    const glm::vec2 min{g.pen.x + g.offset.x + g.glyph->bearing.x * u,
                        g.pen.y + g.offset.y + (g.glyph->bearing.y - g.glyph->size.y) * u};
    const Rect quad{min, min + glm::vec2(g.glyph->size) * u};
    const glm::vec2 uv0 = glm::vec2(g.glyph->atlasPosition) / atlasSize;
    const glm::vec2 uv1 = glm::vec2(g.glyph->atlasPosition + g.glyph->size) / atlasSize;
    out.Rectangle(atlas, placement, quad, {uv0, uv1}, color);
  }
}

}  // namespace ui
