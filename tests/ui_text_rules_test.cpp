// Text by the Unicode rules: where lines break (the game's Chinese strings with their brackets and
// quotes, Latin words, Devanagari clusters) and which glyphs a run becomes (kerning, Arabic
// joining and order, Devanagari reordering, combining marks, fonts that are missing).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLohit = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

ui::TextLayout Lay(ui::Font& font, std::u32string_view text, float width = 2000.0f, bool wrap = true) {
  ui::TextStyle style;
  style.fontSize = 20.0f;
  style.wrap = wrap;
  style.truncate = false;
  return ui::LayOutText(font, text, {{0.0f, 0.0f}, {width, 1000.0f}}, style, 1.0f);
}

// The text of each laid-out line: from the first code point it shows to the next line's first.
std::vector<std::u32string> LinesOf(const ui::TextLayout& layout, std::u32string_view text) {
  std::map<float, size_t, std::greater<>> starts;  // by height on the page, top first
  for (const ui::LaidOutGlyph& g : layout.glyphs) {
    auto [it, added] = starts.emplace(g.pen.y, g.sourceIndex);
    if (!added) it->second = std::min(it->second, g.sourceIndex);
  }
  std::vector<std::u32string> lines;
  for (auto it = starts.begin(); it != starts.end(); ++it) {
    const auto next = std::next(it);
    const size_t end = next == starts.end() ? text.size() : next->second;
    lines.emplace_back(text.substr(it->second, end - it->second));
  }
  return lines;
}

std::string Joined(const std::vector<std::u32string>& lines) {
  std::string out;
  for (const std::u32string& line : lines) out += (out.empty() ? "" : " | ") + ui::EncodeUtf8(line);
  return out;
}

TEST(TextRules, LinesBreakWhereTheUnicodeRulesAllow) {
  struct Case {
    const char* text;
    float width;  // the game's font draws a CJK character 20 units wide at this size
    const char* lines;
  };
  const Case cases[] = {
      // Six characters a line: an opening bracket or quote goes down with what it opens ...
      {"百步穿杨百（步）穿杨", 120, "百步穿杨百 | （步）穿杨"},
      {"百步穿杨百《步》穿杨", 120, "百步穿杨百 | 《步》穿杨"},
      {"百步穿杨百“步”穿杨", 120, "百步穿杨百 | “步”穿杨"},
      // ... and closing punctuation stays with what it closes.
      {"百步穿杨百步。穿杨", 120, "百步穿杨百 | 步。穿杨"},
      {"关卡百步穿（步）", 120, "关卡百步穿 | （步）"},
      {"百步穿杨百步，百步穿杨！", 120, "百步穿杨百 | 步，百步穿 | 杨！"},
      // Latin breaks between words; the space hangs at the end of its line.
      {"aaaa bbbb", 70, "aaaa  | bbbb"},
      {"Level complete", 90, "Level  | complete"},
      // Numbers keep their sign and digits together.
      {"击杀 -2147483648 次", 150, "击杀  | -2147483648 次"},
      // A Hindi name breaks between its words, never inside a cluster.
      {"राहुल कुमार", 60, "राहुल  | कुमार"},
      // Nothing to break at: cut mid-word, and the layout says it does not fit.
      {"abcdefghijklmnopqrstuvwxyz", 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u32string text = ui::DecodeUtf8(c.text);
    const ui::TextLayout layout = Lay(ui::Font::Default(), text, c.width);
    if (std::string(c.lines).empty()) {
      EXPECT_FALSE(layout.fits);
      EXPECT_GT(layout.lineCount, 1);
      continue;
    }
    EXPECT_EQ(Joined(LinesOf(layout, text)), c.lines);
    EXPECT_TRUE(layout.fits);
  }
}

TEST(TextRules, LatinPairsAreKerned) {
  ui::Font dejaVu(kDejaVu);
  ASSERT_TRUE(dejaVu.loaded());
  const ui::TextLayout pair = Lay(dejaVu, U"AV");
  const ui::TextLayout alone = Lay(dejaVu, U"A");
  ASSERT_EQ(pair.glyphs.size(), 2u);
  EXPECT_LT(pair.glyphs[1].pen.x - pair.glyphs[0].pen.x, alone.glyphs[0].advance - 0.5f);
}

// An Arabic name joins its letters and reads right to left; in a left-to-right line it keeps its
// own order as a block.
TEST(TextRules, ArabicJoinsAndReadsRightToLeft) {
  ui::Font& font = ui::Font::Default();
  const std::u32string name = U"\u0645\u062D\u0645\u062F";  // محمد
  for (char32_t cp : name) EXPECT_TRUE(font.HasGlyph(cp));
  const ui::TextLayout layout = Lay(font, name);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  // Left to right on screen: the last letter first.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.glyphs[i].sourceIndex, 3 - i);
  // Joined: the first mim takes its initial form, not the one it has standing alone.
  const ui::TextLayout alone = Lay(font, name.substr(0, 1));
  EXPECT_NE(layout.glyphs[3].glyph, alone.glyphs[0].glyph);

  // Digits after Arabic letters join the Arabic block (to its left, still read left to right).
  const std::u32string mixed = U"ab \u0645\u062D\u0645\u062F 12";
  std::vector<size_t> order;
  for (const ui::LaidOutGlyph& g : Lay(font, mixed).glyphs) order.push_back(g.sourceIndex);
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 8, 9, 7, 6, 5, 4, 3}));
}

// A Hindi name: one cluster per letter with its signs (ह + sign i, न + virama, द + sign ii); the
// sign i is drawn before the consonant it follows, and न before द takes its half form.
TEST(TextRules, DevanagariFormsClusters) {
  ui::Font& font = ui::Font::Default();
  const std::u32string name = U"\u0939\u093F\u0928\u094D\u0926\u0940";  // हिन्दी
  const ui::TextLayout layout = Lay(font, name);
  std::vector<size_t> clusters;
  for (const ui::LaidOutGlyph& g : layout.glyphs)
    if (clusters.empty() || clusters.back() != g.sourceIndex) clusters.push_back(g.sourceIndex);
  EXPECT_EQ(clusters, (std::vector<size_t>{0, 2, 4}));
  const ui::TextLayout ha = Lay(font, name.substr(0, 1));
  const ui::TextLayout na = Lay(font, name.substr(2, 1));
  ASSERT_GE(layout.glyphs.size(), 3u);
  EXPECT_NE(layout.glyphs[0].glyph, ha.glyphs[0].glyph) << "the sign comes first";
  EXPECT_EQ(layout.glyphs[1].glyph, ha.glyphs[0].glyph);
  EXPECT_EQ(layout.glyphs[2].sourceIndex, 2u);
  EXPECT_NE(layout.glyphs[2].glyph, na.glyphs[0].glyph) << "the half form";
}

TEST(TextRules, ACombiningMarkSitsOnItsLetter) {
  ui::Font& font = ui::Font::Default();
  const ui::TextLayout decomposed = Lay(font, U"Rene\u0301e");
  const ui::TextLayout composed = Lay(font, U"Ren\u00E9e");
  EXPECT_FLOAT_EQ(decomposed.endPen.x, composed.endPen.x);
  for (const ui::LaidOutGlyph& g : decomposed.glyphs)
    EXPECT_NE(g.sourceIndex, 4u) << "the mark is in e's cluster";
}

// A code point no face has draws the replacement mark; a missing fallback font is one log line
// and the rest still draw; a missing main font draws nothing and never crashes.
TEST(TextRules, MissingGlyphsAndFontsFallBackQuietly) {
  ui::Font& font = ui::Font::Default();
  const ui::TextLayout unknown = Lay(font, U"\U0010FFFD");
  const ui::TextLayout replacement = Lay(font, U"\uFFFD");
  ASSERT_EQ(unknown.glyphs.size(), 1u);
  EXPECT_EQ(unknown.glyphs[0].glyph, replacement.glyphs[0].glyph);

  engine::Debug::SetEcho(false);
  engine::LogCapture log;
  ui::Font partial(STEELFIELD_FONT_PATH, {"/nonexistent/Missing.ttf", kLohit});
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const engine::LogLine& l) { return l.text.find("Missing.ttf") != std::string::npos; }),
      1);
  EXPECT_TRUE(partial.HasGlyph(U'\u0939'));
  EXPECT_FALSE(partial.HasGlyph(U'\u0645'));
  const ui::TextLayout arabic = Lay(partial, U"\u0645\u062D");
  EXPECT_EQ(arabic.glyphs.size(), 2u);
  for (const ui::LaidOutGlyph& g : arabic.glyphs) EXPECT_EQ(g.glyph, Lay(partial, U"\uFFFD").glyphs[0].glyph);

  ui::Font none("/nonexistent/Main.ttf", {kDejaVu});
  EXPECT_FALSE(none.loaded());
  EXPECT_TRUE(Lay(none, U"abc \u0645").glyphs.empty());
  engine::Debug::SetEcho(true);
}

}  // namespace
