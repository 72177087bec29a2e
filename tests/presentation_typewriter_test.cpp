/*
 * Checks a component that wipes a label and types its text back one character at a time. The
 * fixture builds a label whose text is set before the typewriter is added, then the tests step the
 * clock in small frames and compare the visible prefix. Pausing, hiding and outside writes to the
 * label are done midway to show which text the typing continues from.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "presentation/UITextTypeWriter.h"

using engine::Engine;

namespace {

constexpr float kFrame = 0.0025f;  // six frames per character

class TypeWriterTest : public ::testing::Test {
 protected:
  void Build(const std::string& text) {
    Engine::Reset();
    engine::SceneManager::LoadImmediately("Test", [&](engine::Scene& s) {
      label_ = s.CreateObject("Title");
      text_ = label_->AddComponent<ui::Text>();
      text_->SetText(text);
      label_->AddComponent<UITextTypeWriter>();
    });
  }
  // The time scale is shared by the whole process, so a test that fails while paused must not
  // leave the next one frozen.
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    Engine::Reset();
  }
  // Runs to the middle of the i-th character's interval (the first shows at once).
  void RunTo(float seconds) {
    while (engine::Time::time() + 1e-6 < seconds) Engine::RunFrames(1, kFrame);
  }

  engine::GameObject* label_ = nullptr;
  ui::Text* text_ = nullptr;
};

TEST_F(TypeWriterTest, TypesAtFifteenMillisecondsPerCharacter) {
  Build("MISSION");
  EXPECT_EQ(text_->text(), "M");  // wiped, then the first character at once
  for (int shown = 2; shown <= 7; ++shown) {
    // Sampling mid-interval keeps rounding at the boundaries out of the result: two characters are
    // expected at 0.015 + 0.0075 = 0.0225 s.
    RunTo(0.015f * (shown - 1) + 0.0075f);
    EXPECT_EQ(text_->text(), std::string("MISSION").substr(0, shown)) << "at " << engine::Time::time();
  }
  RunTo(1.0f);
  EXPECT_EQ(text_->text(), "MISSION");
}

TEST_F(TypeWriterTest, TypesChineseOneWholeCharacterAtATime) {
  // These characters take three bytes each in UTF-8, so typing by bytes would show broken
  // sequences here.
  Build("消灭所有机器人");
  EXPECT_EQ(text_->text(), "消");
  RunTo(0.015f + 0.0075f);
  EXPECT_EQ(text_->text(), "消灭");
  RunTo(1.0f);
  EXPECT_EQ(text_->text(), "消灭所有机器人");
}

TEST_F(TypeWriterTest, EmptyTextStaysEmpty) {
  Build("");
  RunTo(0.1f);
  EXPECT_EQ(text_->text(), "");
}

TEST_F(TypeWriterTest, StopsWhileTheGameIsPausedAndGoesOnAfter) {
  Build("ABCDEFGH");
  RunTo(0.015f + 0.0075f);
  ASSERT_EQ(text_->text(), "AB");
  engine::Time::timeScale = 0.0f;
  // 100 frames would be 0.25 s of running time, more than enough to type all eight letters.
  Engine::RunFrames(100, kFrame);
  EXPECT_EQ(text_->text(), "AB");
  engine::Time::timeScale = 1.0f;
  RunTo(1.0f);
  EXPECT_EQ(text_->text(), "ABCDEFGH");
}

TEST_F(TypeWriterTest, HidingMidwayLosesTheRestAndShowingRetypesWhatWasThere) {
  Build("ABCDEFGH");
  RunTo(0.030f + 0.0075f);
  ASSERT_EQ(text_->text(), "ABC");
  label_->SetActive(false);
  Engine::RunFrames(20, kFrame);
  label_->SetActive(true);
  // The label held "ABC" when it was hidden, and that becomes the text to retype; "DEFGH" is gone.
  EXPECT_EQ(text_->text(), "A");
  Engine::RunFrames(200, kFrame);
  EXPECT_EQ(text_->text(), "ABC");
}

TEST_F(TypeWriterTest, TextSetByOthersWhileTypingStaysAndTheTypingFollowsIt) {
  Build("XYZ");
  // "X" is already showing and gets replaced. The later "Y" and "Z" are appended to whatever the
  // label holds, instead of rewriting it from the original text.
  text_->SetText("关卡: 5 ");
  RunTo(1.0f);
  EXPECT_EQ(text_->text(), "关卡: 5 YZ");
}

}  // namespace
