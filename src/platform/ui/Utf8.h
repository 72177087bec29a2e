#pragma once
// UTF-8 for the interface: player names and typed text may hold any bytes, so decoding never
// fails; each malformed byte sequence becomes one U+FFFD, which the font draws.
#include <string>
#include <string_view>

namespace ui {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Code points of `text`. Overlong forms, surrogates, values above U+10FFFF, stray continuation
/// bytes and truncated sequences each decode to U+FFFD (one per maximal invalid subpart).
std::u32string DecodeUtf8(std::string_view text);
/// Appends the UTF-8 form of `codePoint`; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);
/// `text` with every malformed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
/// Byte length of the last code point of valid UTF-8 `text`; 0 when empty.
size_t LastCodePointLength(std::string_view text);

}  // namespace ui
