/*
 * Turns text into code-point strings that callers append to a widget one by one.
 */
#include "presentation/Typing.h"

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> characters;
  // Decoding first keeps multi-byte characters whole: "é" is two bytes but one string.
  for (char32_t codePoint : ui::DecodeUtf8(text)) {
    std::string one;
    ui::AppendUtf8(one, codePoint);
    characters.push_back(std::move(one));
  }
  return characters;
}

void AppendTo(ui::Text& widget, const std::string& character) { widget.SetText(widget.text() + character); }
