/*
 * Shapes runs of text with HarfBuzz and fills an atlas with FreeType bitmaps as shaping asks for
 * them. Shape sets the face's pixel size, shapes the run, then looks each glyph up by face, index
 * and size, rasterising it on a miss. A face has one current size, which shaping, rasterising and
 * measuring all switch through UseSize. A glyph that finds no room sets a flag, and the next
 * BeginFrame then drops the cached glyphs, so glyph pointers handed out must not be kept across
 * it.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "platform/engine/Debug.h"

namespace ui {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
constexpr char32_t kReplacement = 0xFFFD;

// Face, glyph index and pixel size in one key.
std::uint64_t KeyOf(int face, unsigned index, int size) {
  // The index takes the low 32 bits, the size bits 32 to 47 and the face those above. Shape clamps
  // sizes to 256 before they get here, so the fields cannot overlap.
  return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(size) << 32) | index;
}

std::vector<std::string> SplitPaths(std::string_view list) {
  std::vector<std::string> paths;
  std::stringstream in{std::string(list)};
  // Empty pieces are dropped: "a::b" gives a and b, and an empty list gives no fallbacks.
  for (std::string path; std::getline(in, path, ':');)
    if (!path.empty()) paths.push_back(path);
  return paths;
}

struct Face {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  // The pixel size now set on both handles; 0 matches no clamped size, so the first UseSize always
  // sets one.
  int size = 0;
};

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  std::vector<Face> faces;  // [0] is the main face; empty when it could not be opened
  hb_buffer_t* buffer = hb_buffer_create();
  render::TextureRef atlas = std::make_shared<render::Texture>();
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<int, LineMetrics> metrics;
  // Shelf packing: glyphs fill rows left to right; a new shelf starts below the tallest one.
  int penX = 0, shelfY = 0, shelfHeight = 0;
  bool full = false;  // a glyph found no room this frame

  bool Open(const std::string& path) {
    FT_Face ft = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &ft) != 0) return false;
    faces.push_back({ft, hb_ft_font_create_referenced(ft), 0});
    return true;
  }
  void UseSize(Face& face, int size) {
    if (size == face.size) return;
    FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(size));
    // HarfBuzz keeps its own scale taken from the face, so without this call runs would be shaped
    // with the previous size's advances.
    hb_ft_font_changed(face.hb);
    face.size = size;
  }
  // Starts the atlas again empty, taller if it may grow; glyphs rasterise again on use.
  void Restart() {
    // This destroys every Glyph that earlier ShapedGlyphs point to, which is why only BeginFrame
    // calls it. The atlas height goes 512, 1024, 2048, 4096 and then stays.
    glyphs.clear();
    atlas->Resize(kAtlasWidth, std::min(atlas->height * 2, kMaxAtlasHeight));
    penX = shelfY = shelfHeight = 0;
    full = false;
  }
  // Finds a free place for a w by h bitmap, or returns false. With penX at 1000 and w at 30, 1031
  // passes 1024 and a new shelf is opened. That happens before the height test, so even a failed
  // call may have moved the pen.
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
  const Glyph* GlyphOf(int face, unsigned index, int size) {
    const std::uint64_t key = KeyOf(face, index, size);
    auto it = glyphs.find(key);
    // A glyph that failed to load or found no room is cached as well, with size 0, so it is not
    // tried again until Restart. The returned pointer survives later insertions because an
    // unordered_map does not move its elements when it rehashes.
    if (it == glyphs.end())
      it = glyphs.emplace(key, Rasterise(faces[static_cast<size_t>(face)], index, size)).first;
    return &it->second;
  }
  Glyph Rasterise(Face& face, unsigned index, int size) {
    UseSize(face, size);
    Glyph glyph;
    if (FT_Load_Glyph(face.ft, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return glyph;
    const FT_GlyphSlot slot = face.ft->glyph;
    // FreeType counts in 1/64 pixel, as do the positions HarfBuzz gives in Shape: 832 means 13
    // pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A blank such as the space leaves here with its advance set and size 0, taking no atlas room.
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    if (!Reserve(w, h, glyph.atlasPosition)) {
      full = true;
      return glyph;
    }
    glyph.size = {w, h};
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, not by w, since FreeType may pad them.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = atlas->Pixel(glyph.atlasPosition.x + x, glyph.atlasPosition.y + y);
        p[0] = p[1] = p[2] = 255;
        p[3] = row[x];
      }
    }
    atlas->MarkRowsChanged(glyph.atlasPosition.y, glyph.atlasPosition.y + h);
    return glyph;
  }
};

Font& Font::Default() {
  static Font font(STEELFIELD_FONT_PATH, SplitPaths(STEELFIELD_FALLBACK_FONTS));
  return font;
}

Font::Font(const std::string& path, const std::vector<std::string>& fallbacks)
    : impl_(std::make_unique<Impl>()) {
  impl_->atlas->name = "ui glyph atlas";
  impl_->atlas->repeat = false;
  impl_->atlas->mipmaps = false;
  impl_->atlas->Resize(kAtlasWidth, kFirstAtlasHeight);
  if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
  // Fallbacks are not tried without the main face, so index 0 is the main face whenever the list
  // has entries.
  if (!impl_->Open(path)) {
    engine::Debug::LogError("ui: cannot open font " + path + "; text will not show");
    return;
  }
  for (const std::string& fallback : fallbacks)
    if (!impl_->Open(fallback))
      engine::Debug::LogWarning("ui: fallback font " + fallback + " is missing; its scripts draw as " +
                                "replacement marks");
}

Font::~Font() {
  hb_buffer_destroy(impl_->buffer);
  for (Face& face : impl_->faces) {
    hb_font_destroy(face.hb);  // releases its reference to the FreeType face
  }
  // The face reference from FT_New_Face is still held and goes with the library, so the HarfBuzz
  // fonts must be destroyed before this.
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Font::loaded() const { return !impl_->faces.empty(); }

bool Font::HasGlyph(char32_t codePoint) const {
  return std::any_of(impl_->faces.begin(), impl_->faces.end(),
                     [&](const Face& face) { return FT_Get_Char_Index(face.ft, codePoint) != 0; });
}

int Font::FaceFor(char32_t codePoint) const {
  // FreeType answers 0 for a code point the face lacks.
  for (size_t i = 0; i < impl_->faces.size(); ++i)
    if (FT_Get_Char_Index(impl_->faces[i].ft, codePoint) != 0) return static_cast<int>(i);
  return 0;
}

void Font::Shape(std::u32string_view text, size_t start, size_t length, int face, bool rightToLeft,
                 int pixelSize, std::vector<ShapedGlyph>& out) {
  if (impl_->faces.empty() || length == 0) return;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  face = std::clamp(face, 0, static_cast<int>(impl_->faces.size()) - 1);
  Face& shaper = impl_->faces[static_cast<size_t>(face)];
  impl_->UseSize(shaper, pixelSize);
  hb_buffer_t* buffer = impl_->buffer;
  hb_buffer_reset(buffer);
  static_assert(sizeof(char32_t) == sizeof(uint32_t));
  // The whole text goes in with the run marked inside it, so clusters count from the start of
  // `text`, not from the run.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), static_cast<int>(length));
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // This fills in only what is still unset, here script and language, so the direction has to be
  // set before it.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(shaper.hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
  // Glyphs before this point belong to earlier runs and must stay out of the reversal below.
  const size_t first = out.size();
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.cluster = info[i].cluster;
    g.face = face;
    g.glyphIndex = info[i].codepoint;
    g.advance = static_cast<float>(position[i].x_advance) / 64.0f;
    g.offset = {static_cast<float>(position[i].x_offset) / 64.0f,
                static_cast<float>(position[i].y_offset) / 64.0f};
    if (g.glyphIndex == 0) {  // no face has it: the main face's stand-in
      g.face = 0;
      Face& main = impl_->faces[0];
      // The shaper's advance and offset belong to another glyph, so both are replaced below. If
      // the main face lacks U+FFFD too, the index is 0 and its own missing-glyph shape is used.
      g.glyphIndex = FT_Get_Char_Index(main.ft, kReplacement);
      g.glyph = impl_->GlyphOf(0, g.glyphIndex, pixelSize);
      g.advance = g.glyph->advance;
      g.offset = glm::vec2(0.0f);
    } else {
      g.glyph = impl_->GlyphOf(face, g.glyphIndex, pixelSize);
    }
    out.push_back(g);
  }
  // HarfBuzz gives right-to-left runs in visual order; the layout reads in logical order.
  if (rightToLeft) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

LineMetrics Font::Metrics(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (impl_->faces.empty()) return {0.8f * pixelSize, -0.2f * pixelSize, static_cast<float>(pixelSize)};
  auto it = impl_->metrics.find(pixelSize);
  if (it != impl_->metrics.end()) return it->second;
  impl_->UseSize(impl_->faces[0], pixelSize);
  const FT_Size_Metrics& m = impl_->faces[0].ft->size->metrics;
  const LineMetrics metrics{m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
  impl_->metrics.emplace(pixelSize, metrics);
  return metrics;
}

const render::TextureRef& Font::atlas() const { return impl_->atlas; }

void Font::BeginFrame() {
  if (impl_->full) impl_->Restart();
}

}  // namespace ui
