/*
 * Checks that the pixel buffer fits the stated size, opens the file, then has libpng encode it as
 * 8-bit RGBA rows from the top. Each failure logs one line and returns false. Whatever owns memory
 * or the file is built before the setjmp point, because libpng leaves its calls by a long jump
 * that runs no destructors on the way.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/render/Renderer.h"

namespace render {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The signs are tested first, since a negative width cast to size_t would become huge. The
  // product is then taken in size_t, not int: a 2x3 image needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    engine::Debug::LogError("PNG " + path + ": the pixels do not match " + std::to_string(width) + "x" +
                            std::to_string(height));
    return false;
  }
  // The deleter closes the file on every return below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    engine::Debug::LogError("PNG " + path + ": cannot open for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is also null when png could not be made, so one test covers both allocations.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    engine::Debug::LogError("PNG " + path + ": out of memory");
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // libpng takes non-const row pointers even for writing. At width 2, row 1 starts at byte 8.
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]);
  // libpng reports errors by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    engine::Debug::LogError("PNG " + path + ": write failed");
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The deleter discards fclose's result, so a failure to write out the buffered bytes has to be
  // caught here.
  return std::fflush(file.get()) == 0;
}

}  // namespace render
