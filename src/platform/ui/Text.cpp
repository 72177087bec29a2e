/*
 * Keeps a label's UTF-8 string beside its decoded code points, lays these out within a placement
 * and draws the resulting glyphs.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace ui {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Decoded once per change, since layout and drawing read only the code points.
  codePoints_ = DecodeUtf8(text_);
}

TextStyle Text::Style() const {
  return {static_cast<float>(fontSize), alignment, wrap, truncate, lineSpacing};
}

TextLayout Text::Layout(const Placement& placement) const {
  Font& font = Font::Default();
  TextStyle style = Style();
  // Glyphs are rasterised at the height they take on screen, so scaled elements stay sharp.
  const float pixelsPerUnit = placement.PixelsPerUnit().y;
  // Only the size is replaced; wrapping, truncation and line spacing stay and affect which sizes
  // fit.
  if (bestFit)
    style.fontSize =
        BestFitSize(font, codePoints_, placement.rect, style, pixelsPerUnit, bestFitMinSize, bestFitMaxSize);
  return LayOutText(font, codePoints_, placement.rect, style, pixelsPerUnit);
}

void Text::Populate(DrawBuilder& out, const Placement& placement) const {
  if (codePoints_.empty()) return;
  PopulateText(out, Font::Default(), placement, Layout(placement), drawColor());
}

}  // namespace ui
