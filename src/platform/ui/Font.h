#pragma once
// The interface's font: glyphs rasterised by FreeType on first use and packed into one atlas
// texture (white, coverage in alpha), so a screen of text is one texture. The game's font is
// a CJK one, so every Chinese text of the game has its glyphs.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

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

  /// The game's font (STEELFIELD_FONT_PATH), opened on first use.
  static Font& Default();
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// False when the file could not be opened: text then draws nothing (logged once).
  bool loaded() const;
  /// The glyph of `codePoint` at `pixelSize` (clamped to 1..kMaxPixelSize); code points the font
  /// lacks use U+FFFD. nullptr only when the font is not loaded.
  const Glyph* GetGlyph(char32_t codePoint, int pixelSize);
  /// Whether the font itself draws `codePoint` (no stand-in).
  bool HasGlyph(char32_t codePoint) const;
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
