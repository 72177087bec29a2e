/*
 * Drags, flicks and taps a vertical list to check scrolling, the linked scrollbar and clipping.
 * ListScene wires a ScrollRect to a viewport, tall content and a bar; Drag feeds pointer events
 * with a frame after each move. Scroll position shows up in three forms that must agree: the
 * content's anchoredPosition.y, the normalized position and the bar's value. At the top these are
 * 0, 1 and 1, and at the bottom 800, 0 and 0.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::UiScene;

// A vertical list: viewport x 440..840, y 260..460 (canvas units); content 400x1000 from its top.
struct ListScene {
  // These pointers precede `ui`, whose builder fills them while it is being constructed.
  ui::ScrollRect* scroll = nullptr;
  ui::Scrollbar* bar = nullptr;
  ui::Button* lastItem = nullptr;
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* view = u.Element("Scroll View", {640, 360}, {400, 200});
    view->AddComponent<ui::Image>();
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* viewport = u.Element("Viewport", {0, 0}, {0, 0}, view);
    viewport->GetComponent<ui::RectTransform>()->Stretch();
    scroll->viewport = viewport->GetComponent<ui::RectTransform>();
    engine::GameObject* content = u.Element("Content", {0, 0}, {400, 1000}, viewport);
    auto* rt = content->GetComponent<ui::RectTransform>();
    // Anchored and pivoted at the top centre, the content has anchoredPosition.y 0 at the start of
    // the list, and the value grows as the content moves up.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    scroll->content = rt;
    // Measured from the content's lower-left corner, so the item lies at the very end of the list.
    engine::GameObject* item = u.Element("Last Item", {200, 50}, {300, 80}, content);
    item->AddComponent<ui::Image>();
    lastItem = item->AddComponent<ui::Button>();
    engine::GameObject* barObject = u.Element("Scrollbar Vertical", {850, 360}, {20, 200});
    barObject->AddComponent<ui::Image>();
    bar = barObject->AddComponent<ui::Scrollbar>();
    // Bottom to top makes value 1 the top of the list, the same sense as the normalized position.
    bar->direction = ui::SlideDirection::BottomToTop;
    scroll->verticalScrollbar = bar;
  }};
  // `from` and `by` are canvas units, so a positive y pulls the content up. The frame after each
  // move spreads the drag over time instead of one jump.
  void Drag(glm::vec2 from, glm::vec2 by, int steps = 4) {
    ui::EventSystem::PointerDown(0, Screen(from));
    for (int i = 1; i <= steps; ++i) {
      ui::EventSystem::PointerMove(0, Screen(from + by * (static_cast<float>(i) / steps)));
      engine::Engine::RunFrames(1);
    }
    ui::EventSystem::PointerUp(0, Screen(from + by));
  }
};

TEST(ScrollRect, DragIsClampedToTheContentAndDrivesTheScrollbar) {
  ListScene s;
  // Without inertia the content stays where the drag leaves it, so exact positions can be
  // compared.
  s.scroll->inertia = false;
  engine::Engine::RunFrames(1);
  EXPECT_NEAR(s.scroll->normalizedPosition().y, 1.0f, 1e-4f);  // starts at the top
  // The viewport shows 200 of 1000 units, hence 0.2.
  EXPECT_NEAR(s.bar->size(), 0.2f, 1e-4f);

  s.Drag({640, 300}, {0, 400});  // pull the content up by 400 of its 800 spare units
  engine::Engine::RunFrames(1);
  EXPECT_NEAR(s.scroll->normalizedPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(s.bar->value(), 0.5f, 1e-4f);

  s.Drag({640, 300}, {0, 2000});  // far past the end: stops at the bottom
  engine::Engine::RunFrames(1);
  EXPECT_NEAR(s.scroll->content->anchoredPosition.y, 800.0f, 1e-3f);
  EXPECT_NEAR(s.bar->value(), 0.0f, 1e-4f);

  s.bar->SetValue(0.876f);  // code moving the bar moves the content
  // Checked before a frame runs, so the bar must move the content at once; the frame after it must
  // not push the bar back.
  EXPECT_NEAR(s.scroll->normalizedPosition().y, 0.876f, 1e-4f);
  engine::Engine::RunFrames(1);
  EXPECT_NEAR(s.bar->value(), 0.876f, 1e-4f);
}

TEST(ScrollRect, FlickGlidesThenStops) {
  ListScene s;
  engine::Engine::RunFrames(1);
  // Inertia is left at its default here, as the glide depends on it.
  s.Drag({640, 300}, {0, 120}, 3);
  const float released = s.scroll->content->anchoredPosition.y;
  EXPECT_GT(s.scroll->velocity().y, 0.0f);
  engine::Engine::RunFrames(10);
  EXPECT_GT(s.scroll->content->anchoredPosition.y, released);
  engine::Engine::RunFrames(600);
  // Compared exactly: the glide has to come to a full stop, not just become very slow.
  EXPECT_EQ(s.scroll->velocity(), glm::vec2(0.0f));
  EXPECT_LE(s.scroll->content->anchoredPosition.y, 800.0f + 1e-3f);
}

TEST(ScrollRect, ViewportClipsDrawingAndThePointer) {
  ListScene s;
  engine::Engine::RunFrames(1);
  // The scene never adds a mask to the viewport, so it has to come from the scroll view's side.
  ASSERT_NE(s.scroll->viewport->GetComponent<ui::RectMask2D>(), nullptr);
  render::DrawList2D list;
  ui::BuildDrawList(*s.ui.scene, list);
  bool clipped = false;
  for (const auto& c : list.commands)
    if (c.clip == glm::ivec4(440, 260, 400, 200)) clipped = true;
  EXPECT_TRUE(clipped);
  // The last item lies below the viewport: a tap there lands on nothing of the list.
  int clicks = 0;
  s.lastItem->onClick.AddListener([&] { ++clicks; });
  // screenRect is already in screen pixels and must not go through Screen.
  const glm::vec2 item = s.lastItem->GetComponent<ui::RectTransform>()->screenRect().center();
  ui::EventSystem::PointerDown(0, item);
  ui::EventSystem::PointerUp(0, item);
  EXPECT_EQ(clicks, 0);
  s.scroll->SetVerticalNormalizedPosition(0.0f);
  // Taken again because scrolling moved the item: its centre is now 50 units above the viewport's
  // lower edge.
  const glm::vec2 shown = s.lastItem->GetComponent<ui::RectTransform>()->screenRect().center();
  ui::EventSystem::PointerDown(0, shown);
  ui::EventSystem::PointerUp(0, shown);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
