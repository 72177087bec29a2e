/*
 * Checks the UTF-8 helpers in both directions: decoding turns malformed input into replacement
 * characters instead of failing, and encoding writes only valid sequences. Sanitizing is held to
 * the same result as decoding, so the two must agree on how many replacements a bad sequence
 * yields.
 */
#include <gtest/gtest.h>

#include "platform/ui/Utf8.h"

namespace {

constexpr char32_t R = ui::kReplacementCharacter;

// The bytes are a std::string so that a case can contain a nul, given with an explicit length.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::u32string expected;
};

TEST(Utf8, DecodesValidAndReplacesEachInvalidSequence) {
  // A cut-off but so far valid prefix counts as one error: E5 85 gives one replacement. Where the
  // second byte is already impossible, each byte counts: E0 80 AF gives three.
  const DecodeCase cases[] = {
      {"ascii", "Ab1", U"Ab1"},
      {"chinese", "关卡: 12", U"关卡: 12"},
      {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"F5 lead", "\xF5\x80", {R, R}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
      {"overlong four-byte", "\xF0\x80\x80\xAF", {R, R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"truncated at end", "ok\xE5\x85", {U'o', U'k', R}},
      {"truncated before ascii", "\xE5\x85x", {R, U'x'}},
      {"lone lead at end", "\xF0", {R}},
      {"FF byte", "\xFF", {R}},
      {"embedded nul", std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(ui::DecodeUtf8(c.bytes), c.expected) << c.what;
}

TEST(Utf8, EncodesAndSanitizesRoundTrip) {
  EXPECT_EQ(ui::EncodeUtf8(U"百步穿杨0001"), "百步穿杨0001");
  EXPECT_EQ(ui::SanitizeUtf8("x\xC0y"), "x\xEF\xBF\xBDy");
  std::string surrogate;
  // A surrogate has no UTF-8 form, so the replacement's three bytes are appended.
  ui::AppendUtf8(surrogate, 0xD800);
  EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
  // The length is in bytes: 杨 takes three.
  EXPECT_EQ(ui::LastCodePointLength("a杨"), 3u);
  EXPECT_EQ(ui::LastCodePointLength(""), 0u);
}

TEST(Utf8, ArbitraryBytesNeverFailAndReencodeAsValid) {
  std::string bytes;
  // 7919 is odd, so every run of 256 steps yields each byte value once, in scattered order; 4096
  // steps make 16 such runs.
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
  const std::string clean = ui::SanitizeUtf8(bytes);
  // Valid output decodes without a single new replacement.
  EXPECT_EQ(ui::DecodeUtf8(clean), ui::DecodeUtf8(bytes));
  EXPECT_EQ(ui::SanitizeUtf8(clean), clean);
}

}  // namespace
