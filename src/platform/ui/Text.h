#pragma once
// A label: UTF-8 text drawn with the game's font. Any bytes may be set; malformed ones draw as
// U+FFFD.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace ui {

class Text : public Graphic {
 public:
  /// Height of the font in canvas units.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines at the rectangle's width; off lets a line run past it.
  bool wrap = true;
  /// Drops lines below the rectangle; off lets them run past it.
  bool truncate = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
  /// Picks the largest size from bestFitMinSize to bestFitMaxSize at which the text fits.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  /// The decoded text, one entry per code point.
  const std::u32string& codePoints() const { return codePoints_; }

  /// How the text lies in `placement` (also used to put an input field's caret).
  TextLayout Layout(const Placement& placement) const;
  void Populate(DrawBuilder& out, const Placement& placement) const override;

 private:
  TextStyle Style() const;

  std::string text_;
  std::u32string codePoints_;
};

}  // namespace ui
