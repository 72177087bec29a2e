/*
 * Drives a text field through the event system the way a player would: a tap focuses it, then
 * text, composition and key events edit it. NameField builds the field with its text and
 * placeholder and records what the change and end-of-edit listeners receive. Tests compare the
 * stored text, the caret and the focus state, or draw the scene and compare index counts.
 * Positions and limits count characters, not bytes, which is why much of the sample text is
 * multibyte.
 */
#include <gtest/gtest.h>

#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "ui_fixture.h"

namespace {

using uitest::Tap;
using uitest::UiScene;

// `ui` is declared last on purpose. Its builder fills the pointers above it, and the listeners it
// registers push into the two vectors, so those must be constructed before the scene and destroyed
// after it.
struct NameField {
  ui::InputField* field = nullptr;
  ui::Text* placeholder = nullptr;
  std::vector<std::string> changed, ended;
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* o = u.Element("Name Input", {640, 360}, {300, 50});
    o->AddComponent<ui::Image>();
    field = o->AddComponent<ui::InputField>();
    auto* text = u.Element("Text", {0, 0}, {0, 0}, o)->AddComponent<ui::Text>();
    // Element gives point anchors and here a zero size; stretching makes the text take the field's
    // rectangle instead.
    text->GetComponent<ui::RectTransform>()->Stretch();
    text->fontSize = 24;
    field->textComponent = text;
    placeholder = u.Element("Placeholder", {0, 0}, {0, 0}, o)->AddComponent<ui::Text>();
    placeholder->GetComponent<ui::RectTransform>()->Stretch();
    placeholder->SetText("输入名字");
    field->placeholder = placeholder;
    field->onValueChanged.AddListener([this](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
  }};
};

TEST(InputField, TextInputIsOnOnlyWhileFocused) {
  NameField f;
  EXPECT_FALSE(ui::TextInputActive());
  EXPECT_FALSE(ui::EventSystem::TextInput("w"));  // no field has focus: keys stay the game's
  Tap({640, 360});
  EXPECT_TRUE(f.field->isFocused());
  EXPECT_TRUE(ui::TextInputActive());
  EXPECT_TRUE(ui::EventSystem::KeyDown(ui::Key::Enter));
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_FALSE(ui::TextInputActive());
  Tap({640, 360});
  Tap({100, 100});  // pressing elsewhere ends the edit too
  EXPECT_FALSE(ui::TextInputActive());
  // One end from Enter and one from the press at (100, 100), which lies outside the field's x
  // 490..790.
  EXPECT_EQ(f.ended.size(), 2u);
  Tap({640, 360});
  f.field->gameObject().SetActive(false);  // hiding the dialog as well
  EXPECT_FALSE(ui::TextInputActive());
}

TEST(InputField, TypesMultibyteTextAndBackspaceDeletesOneCharacter) {
  NameField f;
  Tap({640, 360});
  ui::EventSystem::TextInput("百步");
  ui::EventSystem::TextInput("穿杨");
  ui::EventSystem::TextInput("01");
  EXPECT_EQ(f.field->text(), "百步穿杨01");
  EXPECT_FALSE(f.placeholder->enabled());
  // Three presses remove 1, 0 and then the whole of the last Han character, which is three bytes
  // in UTF-8.
  ui::EventSystem::KeyDown(ui::Key::Backspace);
  ui::EventSystem::KeyDown(ui::Key::Backspace);
  ui::EventSystem::KeyDown(ui::Key::Backspace);
  EXPECT_EQ(f.field->text(), "百步穿");
  // Only three characters are left, so the last two presses meet an empty field and must do no
  // harm.
  for (int i = 0; i < 5; ++i) ui::EventSystem::KeyDown(ui::Key::Backspace);
  EXPECT_EQ(f.field->text(), "");
  EXPECT_TRUE(f.placeholder->enabled());
  EXPECT_EQ(f.changed.back(), "");
  ui::EventSystem::KeyDown(ui::Key::Enter);
  // Comparing the whole vector also proves that the edit ended exactly once.
  EXPECT_EQ(f.ended, std::vector<std::string>{""});  // an empty name ends the edit as empty
}

TEST(InputField, LimitCountsCharactersAndBadBytesBecomeReplacements) {
  NameField f;
  f.field->characterLimit = 4;
  Tap({640, 360});
  // Eight characters arrive and the first four are kept; the input is cut, not refused.
  ui::EventSystem::TextInput("百步穿杨0001");
  EXPECT_EQ(f.field->text(), "百步穿杨");
  ui::EventSystem::TextInput("x");
  EXPECT_EQ(f.field->text(), "百步穿杨");
  // 0xFF can't occur in UTF-8 and 0xE5 starts a three-byte sequence that breaks off. Each turns
  // into its own U+FFFD (EF BF BD), so one Backspace removes one of them.
  f.field->SetText("a\xFF\xE5");
  EXPECT_EQ(f.field->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  ui::EventSystem::KeyDown(ui::Key::Backspace);
  EXPECT_EQ(f.field->text(), "a\xEF\xBF\xBD");
}

TEST(InputField, CompositionShowsUnderlinedAfterTheTextUntilCommitted) {
  NameField f;
  Tap({640, 360});
  // Some text has to be there before the first draw: it hides the placeholder in both lists, so
  // their difference is the composition alone.
  ui::EventSystem::TextInput("名");
  render::DrawList2D plain;
  ui::BuildDrawList(*f.ui.scene, plain);
  ui::EventSystem::TextEditing("zi");
  EXPECT_EQ(f.field->composition(), "zi");
  EXPECT_EQ(f.field->text(), "名");
  // The visible text component carries the composition while the field's own text stays as
  // committed.
  EXPECT_EQ(f.field->textComponent->text(), "名zi");
  render::DrawList2D composing;
  ui::BuildDrawList(*f.ui.scene, composing);
  // Two more glyphs and the underline.
  EXPECT_EQ(composing.indices.size() - plain.indices.size(), 3u * 6u);
  ui::EventSystem::TextInput("字");
  EXPECT_EQ(f.field->composition(), "");
  EXPECT_EQ(f.field->text(), "名字");
}

TEST(InputField, CaretDrawsOnlyWhileFocused) {
  NameField f;
  // With text set, the placeholder is hidden in both draws, so the six extra indices are one quad:
  // the caret.
  f.field->SetText("Ab");
  render::DrawList2D idle, focused;
  ui::BuildDrawList(*f.ui.scene, idle);
  Tap({640, 360});
  ui::BuildDrawList(*f.ui.scene, focused);
  ASSERT_EQ(focused.indices.size(), idle.indices.size() + 6);
  EXPECT_EQ(focused.commands.back().texture, nullptr);  // the caret is a plain bar on top
  // Relies on the caret being drawn last, so the final vertex is one of its corners.
  const glm::vec2 caret = focused.vertices.back().position;
  const ui::Rect text = f.field->textComponent->GetComponent<ui::RectTransform>()->screenRect();
  EXPECT_TRUE(text.Contains(caret));
}

// The editing keys act at the caret: a table of key presses and the text and caret after each.
TEST(InputField, EditingKeysActAtTheCaretAndOnTheSelection) {
  NameField f;
  Tap({640, 360});
  ui::EventSystem::TextInput("钢铁战场");
  using ui::Key;
  struct Step {
    Key key;
    bool shift;
    const char* text;
    int caret, anchor;
  };
  // Steps build on one another, so their order matters. Shift moves the caret and leaves the
  // anchor: from 3,3 Left gives 2,3, and Backspace then removes that one selected character. Right
  // without Shift collapses the selection to its right end. The paste after Cut brings back four
  // characters, showing that Cut replaced the two copied earlier.
  const Step steps[] = {
      {Key::Left, false, "钢铁战场", 3, 3},
      {Key::Left, true, "钢铁战场", 2, 3},
      {Key::Backspace, false, "钢铁场", 2, 2},
      {Key::Home, false, "钢铁场", 0, 0},
      {Key::Delete, false, "铁场", 0, 0},
      {Key::End, true, "铁场", 2, 0},
      {Key::Copy, false, "铁场", 2, 0},
      {Key::Right, false, "铁场", 2, 2},
      {Key::Paste, false, "铁场铁场", 4, 4},
      {Key::SelectAll, false, "铁场铁场", 4, 0},
      {Key::Cut, false, "", 0, 0},
      {Key::Paste, false, "铁场铁场", 4, 4},
      {Key::Home, false, "铁场铁场", 0, 0},
      {Key::Backspace, false, "铁场铁场", 0, 0},
      {Key::Right, true, "铁场铁场", 1, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.key));
    // The key counts as handled even when nothing changes, as with Backspace at position 0.
    EXPECT_TRUE(ui::EventSystem::KeyDown(step.key, step.shift));
    EXPECT_EQ(f.field->text(), step.text);
    EXPECT_EQ(f.field->caretPosition(), step.caret);
    EXPECT_EQ(f.field->selectionAnchor(), step.anchor);
  }
  // Typing replaces the selection, at the caret; a pasted line break becomes a space.
  ui::EventSystem::TextInput("钢");
  EXPECT_EQ(f.field->text(), "钢场铁场");
  ui::SetClipboardText("a\nb");
  ui::EventSystem::KeyDown(Key::Paste);
  EXPECT_EQ(f.field->text(), "钢a b场铁场");
  // The limit keeps what fits of a paste.
  f.field->characterLimit = 8;
  // The field holds seven characters with the caret after "b", so a limit of eight leaves room for
  // just the "0".
  ui::SetClipboardText("0123456789");
  ui::EventSystem::KeyDown(Key::Paste);
  EXPECT_EQ(f.field->text(), "钢a b0场铁场");
}

TEST(InputField, TheViewFollowsTheCaretSoALongNameShowsItsEnd) {
  NameField f;
  Tap({640, 360});
  const ui::Rect box = f.field->GetComponent<ui::RectTransform>()->screenRect();
  // Draws a frame and takes the last vertex as the caret, which holds only while the field is
  // focused.
  auto caretX = [&] {
    render::DrawList2D frame;
    ui::BuildDrawList(*f.ui.scene, frame);
    return frame.vertices.back().position.x;
  };
  for (int i = 0; i < 30; ++i) ui::EventSystem::TextInput("W");
  // Read before any frame is drawn: the offset has to follow the typing without waiting for a
  // draw.
  EXPECT_GT(f.field->viewOffset(), 0.0f);
  EXPECT_LE(caretX(), box.max.x);
  EXPECT_GT(caretX(), box.center().x) << "typing at the end keeps the end in sight";
  ui::EventSystem::KeyDown(ui::Key::Home);
  EXPECT_EQ(f.field->viewOffset(), 0.0f);
  EXPECT_GE(caretX(), box.min.x);
  ui::EventSystem::KeyDown(ui::Key::End);
  EXPECT_GT(f.field->viewOffset(), 0.0f);
  EXPECT_LE(caretX(), box.max.x);
}

}  // namespace
