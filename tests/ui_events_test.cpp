#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::Tap;
using uitest::UiScene;

struct Counted {
  ui::Button* button = nullptr;
  int clicks = 0;
};

void MakeButton(UiScene& u, Counted& c, const char* name, glm::vec2 at,
                engine::GameObject* parent = nullptr) {
  engine::GameObject* o = u.Element(name, at, {200, 100}, parent);
  o->AddComponent<ui::Image>();
  c.button = o->AddComponent<ui::Button>();
  c.button->onClick.AddListener([&c] { ++c.clicks; });
}

TEST(EventSystem, TopmostElementTakesThePointer) {
  Counted under, over, onTopCanvas;
  engine::GameObject* topCanvas = nullptr;
  UiScene ui([&](UiScene& u) {
    // A second canvas made first but sorted above the fixture's canvas.
    topCanvas = u.scene->CreateObject("Dialog Canvas");
    topCanvas->AddComponent<ui::Canvas>()->sortOrder = 5;
    MakeButton(u, under, "Under", {640, 360});
    MakeButton(u, over, "Over", {700, 360});  // later sibling: drawn over Under
    MakeButton(u, onTopCanvas, "Dialog Button", {300, 200}, topCanvas);
  });
  Tap({660, 360});  // where both overlap
  EXPECT_EQ(over.clicks, 1);
  EXPECT_EQ(under.clicks, 0);

  // An inactive element takes nothing: the one below gets the tap.
  over.button->gameObject().SetActive(false);
  Tap({660, 360});
  EXPECT_EQ(under.clicks, 1);

  // A graphic that is not a raycast target lets the pointer through.
  over.button->gameObject().SetActive(true);
  over.button->GetComponent<ui::Image>()->raycastTarget = false;
  Tap({660, 360});
  EXPECT_EQ(under.clicks, 2);

  // The higher canvas wins even though the other canvas covers the same place.
  MakeButton(ui, under, "Under 2", {300, 200});
  Tap({300, 200});
  EXPECT_EQ(onTopCanvas.clicks, 1);
  topCanvas->SetActive(false);
  Tap({300, 200});
  EXPECT_EQ(onTopCanvas.clicks, 1);
}

TEST(EventSystem, PressingSelectsAndPressingNothingDeselects) {
  Counted a, b;
  engine::GameObject* panel = nullptr;
  UiScene ui([&](UiScene& u) {
    MakeButton(u, a, "A", {300, 360});
    MakeButton(u, b, "B", {900, 360});
    panel = u.Element("Backdrop", {640, 100}, {300, 100});
    panel->AddComponent<ui::Image>();
  });
  EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
  Tap({300, 360});
  EXPECT_EQ(ui.events->currentSelectedGameObject(), &a.button->gameObject());
  Tap({900, 360});
  EXPECT_EQ(ui.events->currentSelectedGameObject(), &b.button->gameObject());
  Tap({640, 100});  // a plain image, not a control
  EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
  ui.events->SetSelectedGameObject(&a.button->gameObject());
  b.button->SetInteractable(false);
  Tap({900, 360});  // a control that does not react does not take the selection
  EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(ui::EventSystem::current(), ui.events);
}

TEST(EventSystem, DragOnAButtonInAScrollViewScrollsInsteadOfClicking) {
  Counted item;
  ui::ScrollRect* scroll = nullptr;
  UiScene ui([&](UiScene& u) {
    engine::GameObject* view = u.Element("Scroll View", {640, 360}, {400, 200});
    view->AddComponent<ui::Image>();
    scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    engine::GameObject* content = u.Element("Content", {0, 0}, {400, 600}, view);
    auto* rt = content->GetComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    scroll->content = rt;
    MakeButton(u, item, "Item", {200, 550}, content);
  });
  engine::Engine::RunFrames(1);
  const glm::vec2 start{640, 400};
  ui::EventSystem::PointerDown(0, Screen(start));
  ui::EventSystem::PointerMove(0, Screen(start + glm::vec2(0, 5)));  // under the threshold: still a press
  EXPECT_TRUE(item.button->isPressed());
  ui::EventSystem::PointerMove(0, Screen(start + glm::vec2(0, 60)));
  EXPECT_FALSE(item.button->isPressed());
  ui::EventSystem::PointerUp(0, Screen(start + glm::vec2(0, 60)));
  EXPECT_EQ(item.clicks, 0);
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 60.0f, 1e-3f);
}

}  // namespace
