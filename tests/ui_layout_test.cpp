#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using uitest::UiScene;

void ExpectRect(const ui::Rect& r, glm::vec4 expected, const char* what) {
  EXPECT_NEAR(r.min.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(r.max.x, expected.z, 0.01f) << what;
  EXPECT_NEAR(r.max.y, expected.w, 0.01f) << what;
}

TEST(RectLayout, AnchorsFollowTheScreenAtTwoSizes) {
  ui::RectTransform* corner = nullptr;
  ui::RectTransform* stretched = nullptr;
  ui::RectTransform* child = nullptr;
  UiScene ui([&](UiScene& u) {
    // A label in the top-right corner, 10 units in from both edges.
    corner = u.Element("Corner", {-10, -10}, {200, 50})->GetComponent<ui::RectTransform>();
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    // A panel filling the screen less a 10-unit margin, with a child in its lower half.
    engine::GameObject* panel = u.Element("Panel", {0, 0}, {-20, -20});
    stretched = panel->GetComponent<ui::RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    child = u.Element("Half", {0, 0}, {0, 0}, panel)->GetComponent<ui::RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 0.5f};
  });

  // 1280x720: one unit per pixel. Screen pixels have +Y down.
  ExpectRect(corner->screenRect(), {1070, 10, 1270, 60}, "corner at 1280x720");
  ExpectRect(stretched->screenRect(), {10, 10, 1270, 710}, "panel at 1280x720");
  ExpectRect(child->screenRect(), {10, 360, 1270, 710}, "half at 1280x720");

  // 2560x1440: twice the size everywhere.
  ui::Canvas::SetScreenSize(2560, 1440);
  EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2.0f);
  ExpectRect(corner->screenRect(), {2140, 20, 2540, 120}, "corner at 2560x1440");
  ExpectRect(stretched->screenRect(), {20, 20, 2540, 1420}, "panel at 2560x1440");

  // A wider screen: the scale blends both ratios, anchors still hold the edges.
  ui::Canvas::SetScreenSize(1920, 720);
  const float s = std::sqrt(1.5f);
  EXPECT_NEAR(ui.canvas->scaleFactor(), s, 1e-4f);
  ExpectRect(corner->screenRect(), {1920 - 210 * s, 10 * s, 1920 - 10 * s, 60 * s}, "corner at 1920x720");
  ExpectRect(stretched->screenRect(), {10 * s, 10 * s, 1920 - 10 * s, 720 - 10 * s}, "panel at 1920x720");
}

TEST(RectLayout, TransformScaleAndRotationApplyAboutThePivotToChildren) {
  engine::GameObject* button = nullptr;
  ui::RectTransform* label = nullptr;
  UiScene ui([&](UiScene& u) {
    button = u.Element("Button", {640, 360}, {100, 40});
    label = u.Element("Label", {0, 0}, {0, 0}, button)->GetComponent<ui::RectTransform>();
    label->Stretch();
  });
  button->transform().SetLocalScale({2, 2, 1});
  ExpectRect(label->screenRect(), {540, 320, 740, 400}, "scaled");
  button->transform().SetLocalScale({1, 1, 1});
  button->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(label->screenRect(), {620, 310, 660, 410}, "quarter turn");
  EXPECT_TRUE(label->placement().ContainsScreenPoint({640, 400}));
  EXPECT_FALSE(label->placement().ContainsScreenPoint({680, 360}));
}

}  // namespace
