/*
 * Exercises a slider, button, toggle and scrollbar through pointer events and their own setters.
 * Each test builds a scene with the control at known coordinates, sends pointer events through the
 * static EventSystem or calls the control directly, then reads back values, tints, rectangles and
 * recorded notifications. Positions are written with y growing upward, and Screen converts them to
 * screen coordinates, where y grows downward. Pointer state carries over between events, so their
 * order within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::Tap;
using uitest::UiScene;

// A slider across x 440..840 at y 360 with a fill and a handle in a track that fills it.
struct SliderScene {
  ui::Slider* slider = nullptr;
  std::vector<float> changes;
  // Must stay the last member: building it runs the lambda that sets slider, and a slider declared
  // after it would be reset to null. The listener keeps this, so the struct must not be copied or
  // moved.
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* o = u.Element("Slider", {640, 360}, {400, 20});
    o->AddComponent<ui::Image>();
    slider = o->AddComponent<ui::Slider>();
    auto* track = u.Element("Handle Slide Area", {0, 0}, {0, 0}, o)->GetComponent<ui::RectTransform>();
    track->Stretch();
    auto* fill = u.Element("Fill", {0, 0}, {0, 0}, o)->GetComponent<ui::RectTransform>();
    // With no size of its own the fill is just the span between its anchors, so anchorMax.x alone
    // sets how much is filled.
    fill->anchorMin = {0, 0};
    fill->sizeDelta = {0, 0};
    slider->fillRect = fill;
    slider->handleRect =
        u.Element("Handle", {0, 0}, {20, 20}, &track->gameObject())->GetComponent<ui::RectTransform>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }};
};

TEST(Slider, ClampsValueToRangeAndNotifiesOnlyOnChange) {
  SliderScene s;
  s.slider->SetMinValue(3.0f);
  s.slider->SetMaxValue(10.0f);
  s.changes.clear();
  // The rows run in order on one slider, so whether a row notifies depends on the one before: the
  // second 5 changes nothing, and infinity and NaN leave the 10 that 99 was clamped to.
  const struct {
    float set, read;
    bool notifies;
  } cases[] = {{5.0f, 5.0f, true},       {5.0f, 5.0f, false}, {-4.0f, 3.0f, true}, {99.0f, 10.0f, true},
               {INFINITY, 10.0f, false}, {NAN, 10.0f, false}, {4.25f, 4.25f, true}};
  for (const auto& c : cases) {
    const size_t before = s.changes.size();
    s.slider->SetValue(c.set);
    EXPECT_EQ(s.slider->value(), c.read) << "set " << c.set;
    EXPECT_EQ(s.changes.size() - before, c.notifies ? 1u : 0u) << "set " << c.set;
  }
  // Turning this on rounds the current 4.25 to 4 at once; later values round too, 7.6 to 8.
  s.slider->SetWholeNumbers(true);
  EXPECT_EQ(s.slider->value(), 4.0f);
  s.slider->SetValue(7.6f);
  EXPECT_EQ(s.slider->value(), 8.0f);
  // Narrowing the range pulls the value in and says so.
  s.changes.clear();
  s.slider->SetMaxValue(6.0f);
  EXPECT_EQ(s.slider->value(), 6.0f);
  EXPECT_EQ(s.changes, std::vector<float>{6.0f});
  s.slider->SetValueWithoutNotify(3.0f);
  EXPECT_EQ(s.slider->value(), 3.0f);
  EXPECT_EQ(s.changes.size(), 1u);
}

TEST(Slider, PointerDragsTheValueAndMovesFillAndHandle) {
  SliderScene s;
  s.slider->SetMaxValue(10.0f);
  // The press alone sets the value: (540 - 440) / 400 is 0.25 of the range 0 to 10.
  ui::EventSystem::PointerDown(ui::kMousePointerId, Screen({540, 360}));
  EXPECT_NEAR(s.slider->value(), 2.5f, 1e-4f);
  ui::EventSystem::PointerMove(ui::kMousePointerId, Screen({740, 365}));
  EXPECT_NEAR(s.slider->value(), 7.5f, 1e-4f);
  ui::EventSystem::PointerMove(ui::kMousePointerId, Screen({2000, 365}));  // past the end
  EXPECT_EQ(s.slider->value(), 10.0f);
  ui::EventSystem::PointerUp(ui::kMousePointerId, Screen({2000, 365}));
  s.slider->SetValue(5.0f);
  EXPECT_FLOAT_EQ(s.slider->fillRect->anchorMax.x, 0.5f);
  EXPECT_FLOAT_EQ(s.slider->handleRect->anchorMin.x, 0.5f);
  EXPECT_NEAR(s.slider->handleRect->screenRect().center().x, 640.0f, 1e-3f);

  s.slider->SetInteractable(false);
  // The left end would set the value to 0 if the tap were accepted.
  Tap({440, 360});
  EXPECT_EQ(s.slider->value(), 5.0f);
}

struct ButtonScene {
  ui::Button* button = nullptr;
  int clicks = 0;
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* o = u.Element("Button", {640, 360}, {200, 60});
    o->AddComponent<ui::Image>();
    button = o->AddComponent<ui::Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }};
};

TEST(Button, ClickNeedsDownAndUpInside) {
  ButtonScene b;
  Tap({640, 360});
  EXPECT_EQ(b.clicks, 1);
  // Letting go ends the press even off the button, but only a release over it makes a click.
  ui::EventSystem::PointerDown(ui::kMousePointerId, Screen({640, 360}));
  EXPECT_TRUE(b.button->isPressed());
  ui::EventSystem::PointerUp(ui::kMousePointerId, Screen({100, 100}));  // let go outside
  EXPECT_EQ(b.clicks, 1);
  EXPECT_FALSE(b.button->isPressed());
  ui::EventSystem::PointerDown(ui::kMousePointerId, Screen({100, 100}));  // pressed outside
  ui::EventSystem::PointerUp(ui::kMousePointerId, Screen({640, 360}));
  EXPECT_EQ(b.clicks, 1);
}

TEST(Button, NotInteractableIsGreyedAndIgnoresTapsAndScripts) {
  ButtonScene b;
  auto* image = b.button->GetComponent<ui::Image>();
  b.button->SetInteractable(false);
  EXPECT_EQ(image->tint, b.button->colors.disabledColor);
  Tap({640, 360}, /*pointer=*/0);  // a finger: it leaves the button as it lifts
  b.button->Click();
  EXPECT_EQ(b.clicks, 0);
  b.button->SetInteractable(true);
  EXPECT_EQ(image->tint, b.button->colors.normalColor);
  b.button->Click();
  EXPECT_EQ(b.clicks, 1);
  b.button->gameObject().SetActive(false);
  b.button->Click();
  EXPECT_EQ(b.clicks, 1);
}

TEST(Button, HoverAndPressTintTheTargetGraphic) {
  ButtonScene b;
  auto* image = b.button->GetComponent<ui::Image>();
  ui::EventSystem::PointerMove(ui::kMousePointerId, Screen({640, 360}));
  EXPECT_EQ(image->tint, b.button->colors.highlightedColor);
  ui::EventSystem::PointerDown(ui::kMousePointerId, Screen({640, 360}));
  EXPECT_EQ(image->tint, b.button->colors.pressedColor);
  ui::EventSystem::PointerUp(ui::kMousePointerId, Screen({640, 360}));
  // The pointer is still over the button after the release, so it has to move away before the
  // normal colour is expected.
  ui::EventSystem::PointerMove(ui::kMousePointerId, Screen({10, 10}));
  EXPECT_EQ(image->tint, b.button->colors.normalColor);
}

TEST(Toggle, ClickFlipsAndShowsItsCheckMark) {
  ui::Toggle* toggle = nullptr;
  ui::Image* check = nullptr;
  UiScene ui([&](UiScene& u) {
    engine::GameObject* o = u.Element("Toggle", {640, 360}, {40, 40});
    o->AddComponent<ui::Image>();
    toggle = o->AddComponent<ui::Toggle>();
    check = u.Element("Checkmark", {20, 20}, {30, 30}, o)->AddComponent<ui::Image>();
    toggle->graphic = check;
  });
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // A new toggle is on, so the first tap turns it off and hides the check mark.
  Tap({640, 360});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  // Updates the check mark but not the listener, so the record holds only the false from the tap.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(Scrollbar, ValueClampsSnapsAndFollowsTheHandle) {
  ui::Scrollbar* bar = nullptr;
  UiScene ui([&](UiScene& u) {
    engine::GameObject* o = u.Element("Scrollbar", {640, 360}, {20, 400});  // y 160..560
    o->AddComponent<ui::Image>();
    bar = o->AddComponent<ui::Scrollbar>();
    bar->direction = ui::SlideDirection::BottomToTop;
    auto* area = u.Element("Sliding Area", {0, 0}, {0, 0}, o)->GetComponent<ui::RectTransform>();
    area->Stretch();
    auto* handle =
        u.Element("Handle", {0, 0}, {0, 0}, &area->gameObject())->GetComponent<ui::RectTransform>();
    // Zero size leaves the handle's extent to its anchors, which the bar moves to show its size
    // and value.
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 0};
    handle->sizeDelta = {0, 0};
    bar->handleRect = handle;
  });
  // A quarter of the 400-unit track makes a 100-unit handle and leaves 300 units to travel.
  bar->SetSize(0.25f);
  bar->SetValue(0.876f);
  EXPECT_FLOAT_EQ(bar->value(), 0.876f);
  bar->SetValue(3.0f);
  EXPECT_EQ(bar->value(), 1.0f);
  // The handle spans the top quarter at 1.
  EXPECT_NEAR(bar->handleRect->screenRect().min.y, Screen({0, 560}).y, 1e-3f);
  EXPECT_NEAR(bar->handleRect->screenRect().max.y, Screen({0, 460}).y, 1e-3f);
  // Grabbing the handle's middle and moving down by half the free track halves the value.
  ui::EventSystem::PointerDown(ui::kMousePointerId, Screen({640, 510}));
  // From 510 down to 360 is 150 of the 300 free units, so the value drops from 1 to 0.5.
  ui::EventSystem::PointerMove(ui::kMousePointerId, Screen({640, 360}));
  ui::EventSystem::PointerUp(ui::kMousePointerId, Screen({640, 360}));
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  bar->numberOfSteps = 3;
  // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
  bar->SetValue(0.3f);
  EXPECT_EQ(bar->value(), 0.5f);
}

}  // namespace
