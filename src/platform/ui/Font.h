#pragma once
// The interface's font: glyphs rasterised by FreeType on first use and packed into one atlas
// texture (white, coverage in alpha), so a screen of text is one texture. The game's font is a
// CJK one, so every Chinese text of the game has its glyphs; what it lacks (a player's name in
// Arabic or Hindi, say) comes from the fallback faces, asked in order. Runs of text are shaped by
// HarfBuzz: kerning, joining, clusters and marks as the script's readers expect.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace ui {

/// One rasterised glyph at one pixel size.
struct Glyph {
  /// Top-left of its bitmap in the atlas, and its size, in atlas pixels (size 0: nothing to draw).
  glm::ivec2 atlasPosition{0, 0};
  glm::ivec2 size{0, 0};
  /// Left edge from the pen and top edge above the baseline, in pixels.
  glm::ivec2 bearing{0, 0};
  /// Pen advance in pixels.
  float advance = 0.0f;
};

/// One glyph of a shaped run.
struct ShapedGlyph {
  const Glyph* glyph = nullptr;
  /// Index in the text of the first code point the glyph's cluster draws.
  size_t cluster = 0;
  /// The face that drew it (0: the game's font) and its glyph index there.
  int face = 0;
  unsigned glyphIndex = 0;
  /// Pen advance, and the glyph's offset from the pen (a mark over its base), in pixels, y up.
  float advance = 0.0f;
  glm::vec2 offset{0.0f};
};

/// Vertical metrics of one pixel size, in pixels.
struct LineMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;  // below the baseline, negative
  float lineHeight = 0.0f;
};

class Font {
 public:
  /// Largest size rasterised; bigger text scales the glyphs of this size.
  static constexpr int kMaxPixelSize = 256;

  /// The game's font (STEELFIELD_FONT_PATH) with the fallbacks (STEELFIELD_FALLBACK_FONTS),
  /// opened on first use.
  static Font& Default();
  /// `path` is the main face; `fallbacks` are asked in order for what it lacks. A fallback that
  /// cannot be opened is left out with one log line.
  explicit Font(const std::string& path, const std::vector<std::string>& fallbacks = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// False when the main face could not be opened: text then draws nothing (logged once).
  bool loaded() const;
  /// Whether some face draws `codePoint` itself (no stand-in).
  bool HasGlyph(char32_t codePoint) const;
  /// The first face that has `codePoint`; 0 (the main face, which draws U+FFFD for it) when none.
  int FaceFor(char32_t codePoint) const;
  /// Shapes `text[start, start + length)` with face `face`, right to left when `rightToLeft`, at
  /// `pixelSize` (clamped to 1..kMaxPixelSize); the rest of `text` is context (an Arabic letter
  /// joins its neighbour across runs). Appends the glyphs to `out` in reading order of their
  /// clusters; a code point no face has draws the main face's U+FFFD.
  void Shape(std::u32string_view text, size_t start, size_t length, int face, bool rightToLeft, int pixelSize,
             std::vector<ShapedGlyph>& out);
  /// Of the main face.
  LineMetrics Metrics(int pixelSize);
  const render::TextureRef& atlas() const;

  /// Called before a frame's drawing. An atlas that filled up during the last frame starts again
  /// empty and taller (up to 1024x4096): glyphs that found no room drew blank for that one
  /// frame. The atlas never changes size in the middle of a frame, so uvs stay true.
  void BeginFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
