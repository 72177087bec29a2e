#pragma once
// What the typed texts share: a text split into the characters that appear one at a time, and
// adding one to whatever a widget already shows.
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Text;
}

/// Each code point of UTF-8 `text` as its own string; a malformed byte becomes U+FFFD.
std::vector<std::string> SplitCharacters(std::string_view text);
/// Adds `character` after the widget's current text.
void AppendTo(ui::Text& widget, const std::string& character);
