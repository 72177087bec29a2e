// Any bytes as a player name, through the text path of the interface: decoding never fails, what
// it yields is valid and re-encodes to text that decodes the same, valid text passes unchanged,
// and erasing the last character (the name field's backspace) removes exactly one code point.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/Utf8.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "utf-8 name: %s\n", what);
  std::abort();
}

bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::u32string decoded = ui::DecodeUtf8(name);
  if (decoded.size() > name.size()) Fail("more code points than bytes");
  for (const char32_t cp : decoded) {
    if (!IsScalarValue(cp)) Fail("decoded a surrogate or a value beyond U+10FFFF");
  }

  const std::string clean = ui::EncodeUtf8(decoded);
  if (ui::DecodeUtf8(clean) != decoded) Fail("the re-encoded text decodes differently");
  if (ui::SanitizeUtf8(name) != clean || ui::SanitizeUtf8(clean) != clean) {
    Fail("sanitizing is not the same as decoding and re-encoding, or changes clean text");
  }
  if (decoded.find(ui::kReplacementCharacter) == std::u32string::npos && clean != name) {
    Fail("valid text changed on its way through");
  }

  if (!clean.empty()) {
    const std::size_t last = ui::LastCodePointLength(clean);
    if (last < 1 || last > 4) Fail("the last character's length is not 1 to 4 bytes");
    const std::u32string erased = ui::DecodeUtf8(std::string_view(clean).substr(0, clean.size() - last));
    if (erased != std::u32string_view(decoded).substr(0, decoded.size() - 1)) {
      Fail("erasing the last character did not remove exactly one code point");
    }
  }
  return 0;
}
