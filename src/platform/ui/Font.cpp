#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Debug.h"

namespace ui {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge

std::uint64_t KeyOf(char32_t cp, int size) { return (static_cast<std::uint64_t>(size) << 32) | cp; }

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int faceSize = 0;
  render::TextureRef atlas = std::make_shared<render::Texture>();
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<int, LineMetrics> metrics;
  // Shelf packing: glyphs fill rows left to right; a new shelf starts below the tallest one.
  int penX = 0, shelfY = 0, shelfHeight = 0;
  bool full = false;  // a glyph found no room this frame

  void UseSize(int size) {
    if (size == faceSize) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    faceSize = size;
  }
  // Starts the atlas again empty, taller if it may grow; glyphs rasterise again on use.
  void Restart() {
    glyphs.clear();
    atlas->Resize(kAtlasWidth, std::min(atlas->height * 2, kMaxAtlasHeight));
    penX = shelfY = shelfHeight = 0;
    full = false;
  }
  bool Reserve(int w, int h, glm::ivec2& at) {
    if (penX + w + kPadding > kAtlasWidth) {
      shelfY += shelfHeight;
      penX = shelfHeight = 0;
    }
    if (w + kPadding > kAtlasWidth || shelfY + h + kPadding > atlas->height) return false;
    at = {penX, shelfY};
    penX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h + kPadding);
    return true;
  }
  Glyph Rasterise(char32_t cp, int size) {
    UseSize(size);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) index = FT_Get_Char_Index(face, 0xFFFD);
    Glyph glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    if (!Reserve(w, h, glyph.atlasPosition)) {
      full = true;
      return glyph;
    }
    glyph.size = {w, h};
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = atlas->Pixel(glyph.atlasPosition.x + x, glyph.atlasPosition.y + y);
        p[0] = p[1] = p[2] = 255;
        p[3] = row[x];
      }
    }
    ++atlas->version;
    return glyph;
  }
};

Font& Font::Default() {
  static Font font(STEELFIELD_FONT_PATH);
  return font;
}

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->atlas->name = "ui glyph atlas";
  impl_->atlas->repeat = false;
  impl_->atlas->mipmaps = false;
  impl_->atlas->Resize(kAtlasWidth, kFirstAtlasHeight);
  if (FT_Init_FreeType(&impl_->library) != 0 ||
      FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    engine::Debug::LogError("ui: cannot open font " + path + "; text will not show");
  }
}

Font::~Font() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Font::loaded() const { return impl_->face != nullptr; }

const Glyph* Font::GetGlyph(char32_t codePoint, int pixelSize) {
  if (!impl_->face) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = KeyOf(codePoint, pixelSize);
  auto it = impl_->glyphs.find(key);
  if (it == impl_->glyphs.end())
    it = impl_->glyphs.emplace(key, impl_->Rasterise(codePoint, pixelSize)).first;
  return &it->second;
}

bool Font::HasGlyph(char32_t codePoint) const {
  return impl_->face && FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

LineMetrics Font::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (!impl_->face) return {0.8f * pixelSize, -0.2f * pixelSize, static_cast<float>(pixelSize)};
  auto it = impl_->metrics.find(pixelSize);
  if (it != impl_->metrics.end()) return it->second;
  impl_->UseSize(pixelSize);
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  const LineMetrics metrics{m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
  impl_->metrics.emplace(pixelSize, metrics);
  return metrics;
}

const render::TextureRef& Font::atlas() const { return impl_->atlas; }

void Font::BeginFrame() {
  if (impl_->full) impl_->Restart();
}

}  // namespace ui
