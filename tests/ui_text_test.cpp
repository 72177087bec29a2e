/*
 * Runs a ui::Text inside a small UI scene and checks what it decodes, lays out and draws. Most
 * tests go through Label: they set fields on the text or resize its RectTransform, then ask again
 * for a layout or a draw list, so each answer reflects the settings of that moment. Layout is used
 * for line counts, pen positions and whether the text fits, the draw list for quads and texture
 * coordinates. Fonts and their glyph atlas come from the shared ui::Font::Default().
 */
#include <gtest/gtest.h>

#include "platform/ui/Drawing.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "ui_fixture.h"

namespace {

using uitest::UiScene;

// The text pointer must stay declared before the scene: members initialise in order, and the
// scene's callback fills the pointer in. The other way round, its nullptr initialiser would run
// last and wipe it.
struct Label {
  ui::Text* text = nullptr;
  UiScene ui{[this](UiScene& u) {
    text = u.Element("Label", {640, 360}, {400, 60})->AddComponent<ui::Text>();
  }};
  // A quad is two triangles, so six indices count as one drawn glyph.
  size_t Quads() {
    render::DrawList2D list;
    ui::BuildDrawList(*ui.scene, list);
    return list.indices.size() / 6;
  }
  ui::TextLayout Layout() { return text->Layout(text->GetComponent<ui::RectTransform>()->placement()); }
};

TEST(Text, EveryChineseTextOfTheGameHasItsGlyphs) {
  ASSERT_TRUE(ui::Font::Default().loaded());
  // The padded spaces are checked too, since they are characters the font must know. The plus sign
  // in the message turns the code point into a plain integer, which streams as a hex number.
  for (const char* s : {"关卡: ", "爆头    ", "时间     ", "击杀     ", "百步穿杨0001"})
    for (char32_t cp : ui::DecodeUtf8(s))
      EXPECT_TRUE(ui::Font::Default().HasGlyph(cp)) << s << " U+" << std::hex << +cp;
  EXPECT_TRUE(ui::Font::Default().HasGlyph(ui::kReplacementCharacter));
}

TEST(Text, ChineseStringsDrawOneQuadPerVisibleCharacter) {
  Label label;
  label.text->fontSize = 28;
  // Spaces draw nothing: "关卡: 12" has six characters but five quads.
  const struct {
    const char* text;
    size_t quads;
  } cases[] = {{"关卡: 12", 5}, {"百步穿杨0001", 8}};
  for (const auto& c : cases) {
    label.text->SetText(c.text);
    EXPECT_EQ(label.Quads(), c.quads) << c.text;
  }
  render::DrawList2D list;
  ui::BuildDrawList(*label.ui.scene, list);
  // A single command means that Chinese characters and digits share one atlas texture.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, ui::Font::Default().atlas());
}

TEST(Text, InvalidBytesDrawAsReplacementAndHugeTextStaysBounded) {
  Label label;
  // The literal is split because a hex escape takes every hex digit after it, and B is one.
  label.text->SetText(
      "A\xFF\xC0"
      "B");
  EXPECT_EQ(label.text->codePoints(),
            (std::u32string{U'A', ui::kReplacementCharacter, ui::kReplacementCharacter, U'B'}));
  EXPECT_EQ(label.Quads(), 4u);

  std::string huge;
  // The bytes climb from 0x80 to 0xFE and start over, so a lead byte is never followed by a
  // continuation byte. Each one decodes to its own replacement, giving 1,048,576 characters to
  // hold against the limit.
  for (int i = 0; i < (1 << 20); ++i) huge.push_back(static_cast<char>(0x80 + (i % 0x7F)));
  label.text->wrap = false;
  label.text->SetText(huge);
  EXPECT_LE(label.Quads(), ui::kMaxLaidOutCodePoints);
}

TEST(Text, NineWayAlignmentPlacesTheLine) {
  Label label;
  label.text->SetText("Steel");
  const ui::Rect r = label.text->GetComponent<ui::RectTransform>()->placement().rect;
  for (int a = 0; a < 9; ++a) {
    label.text->alignment = static_cast<ui::TextAnchor>(a);
    const ui::TextLayout layout = label.Layout();
    const float left = layout.glyphs.front().pen.x, right = layout.endPen.x;
    const float top = layout.endPen.y + layout.ascender;
    // The column a % 3 puts none, half or all of the spare width on the left, and the row a / 3
    // does the same with the spare height above. Anchor 5 is column 2, row 1: flush right, centred
    // vertically.
    const float expectedLeft = r.min.x + (r.size().x - (right - left)) * 0.5f * static_cast<float>(a % 3);
    const float expectedTop = r.max.y - (r.size().y - layout.lineHeight) * 0.5f * static_cast<float>(a / 3);
    EXPECT_NEAR(left, expectedLeft, 0.01f) << "anchor " << a;
    EXPECT_NEAR(top, expectedTop, 0.01f) << "anchor " << a;
  }
}

TEST(Text, WrapsAtSpacesOrBetweenChineseCharactersAndTruncates) {
  Label label;
  label.text->fontSize = 20;
  label.text->GetComponent<ui::RectTransform>()->sizeDelta = {120, 1000};
  label.text->SetText("steel field robots attack");
  ui::TextLayout layout = label.Layout();
  EXPECT_GT(layout.lineCount, 1);
  EXPECT_TRUE(layout.fits);
  // 640 - 60 is the left edge of the 120-wide box, so this measures how far each glyph's end
  // reaches into it.
  for (const auto& g : layout.glyphs) EXPECT_LE(g.pen.x + g.advance - (640 - 60), 120.5f);

  label.text->SetText("百步穿杨百步穿杨百步穿杨");  // no spaces: breaks between characters
  layout = label.Layout();
  // Twelve characters of 20 units need 240, which is two full lines of 120.
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_TRUE(layout.fits);

  label.text->SetText("Supercalifragilistic");  // one word wider than the box
  EXPECT_FALSE(label.Layout().fits);

  // A height of 30 has room for one line at size 20; the remaining words are cut and the layout
  // reports it.
  label.text->GetComponent<ui::RectTransform>()->sizeDelta = {120, 30};
  label.text->SetText("steel field robots attack");
  layout = label.Layout();
  EXPECT_EQ(layout.lineCount, 1);
  EXPECT_FALSE(layout.fits);
}

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
  Label label;
  label.text->bestFit = true;
  label.text->bestFitMinSize = 8;
  label.text->bestFitMaxSize = 200;
  label.text->wrap = false;
  label.text->SetText("关卡: 12");
  const ui::TextLayout small = label.Layout();
  EXPECT_TRUE(small.fits);
  // Both sides of the box double, so the chosen size must grow clearly, whichever side was the
  // limit.
  label.text->GetComponent<ui::RectTransform>()->sizeDelta = {800, 120};
  const ui::TextLayout big = label.Layout();
  EXPECT_TRUE(big.fits);
  EXPECT_GT(big.lineHeight, small.lineHeight * 1.5f);
}

}  // namespace

namespace {

TEST(Text, AtlasThatFillsUpStartsAgainTallerOnTheNextFrame) {
  Label label;
  label.text->fontSize = 100;
  label.text->wrap = false;
  label.text->truncate = false;
  std::u32string many;
  // All 300 code points differ, so no character can reuse another's place.
  for (char32_t cp = 0x5000; cp < 0x5000 + 300; ++cp) many.push_back(cp);
  label.text->SetText(ui::EncodeUtf8(many));
  render::DrawList2D list;
  // The same list is passed each time, yet 300 quads are expected at the end: a build replaces the
  // list's content instead of adding to it.
  for (int frame = 0; frame < 6; ++frame) ui::BuildDrawList(*label.ui.scene, list);
  EXPECT_EQ(list.indices.size() / 6, 300u);
  EXPECT_LE(ui::Font::Default().atlas()->height, 4096);
  for (const auto& v : list.vertices) {
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

}  // namespace

TEST(Text, ClosingPunctuationNeverStartsAWrappedLine) {
  Label label;
  label.text->fontSize = 20;
  label.text->GetComponent<ui::RectTransform>()->sizeDelta = {120, 1000};  // six characters a line
  // Six to a line would put the first 。 at the start of line two, so 步 has to go down with it.
  const std::u32string text = U"百步穿杨百步。穿杨，百步穿杨百！";
  label.text->SetText(ui::EncodeUtf8(text));
  const ui::TextLayout layout = label.Layout();
  EXPECT_GT(layout.lineCount, 1);
  for (size_t i = 1; i < layout.glyphs.size(); ++i) {
    if (layout.glyphs[i].pen.y == layout.glyphs[i - 1].pen.y) continue;  // not a line start
    // sourceIndex counts code points, not bytes, hence the lookup in the UTF-32 string.
    const char32_t first = text[layout.glyphs[i].sourceIndex];
    EXPECT_TRUE(first != U'。' && first != U'，' && first != U'！') << "line starts at " << i;
  }
}
