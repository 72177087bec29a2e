#pragma once
// A texture as the game makes it: RGBA8 pixels on the CPU. The renderer uploads it on first
// use and again whenever `version` changes; headless runs never upload anything.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  /// width * height * 4 bytes, rows from the top.
  std::vector<std::uint8_t> rgba;
  /// Bump after changing pixels so the renderer uploads them again (or use MarkRowsChanged).
  std::uint64_t version = 0;
  bool repeat = true;   // wrap instead of clamping at the edges
  bool mipmaps = true;  // off for interface atlases and pixel art
  /// Rows [changedFrom, changedTo) changed since version `changedSince`: a renderer that holds
  /// that version uploads only those rows. Empty when both are equal.
  std::uint64_t changedSince = 0;
  int changedFrom = 0;
  int changedTo = 0;

  void Resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    ++version;
    changedFrom = changedTo = 0;  // a texture of a new size is uploaded whole
  }
  /// Marks rows [from, to) changed (a glyph added to an atlas) and bumps the version.
  void MarkRowsChanged(int from, int to) {
    if (changedFrom == changedTo) {
      changedSince = version;
      changedFrom = from;
      changedTo = to;
    } else {
      changedFrom = from < changedFrom ? from : changedFrom;
      changedTo = to > changedTo ? to : changedTo;
    }
    ++version;
  }
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace render
