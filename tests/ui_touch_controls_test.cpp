#include <gtest/gtest.h>

#include <map>

#include "platform/ui/Drawing.h"
#include "platform/ui/OnScreenControls.h"
#include "ui_fixture.h"

namespace {

using uitest::Screen;
using uitest::UiScene;

// The hooks' view of the virtual axes and buttons.
struct Registry {
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, bool, std::less<>> buttons;
  Registry() {
    ui::SetOnScreenControlHooks([this](std::string_view a, float v) { axes[std::string(a)] = v; },
                                [this](std::string_view b, bool held) { buttons[std::string(b)] = held; });
  }
  ~Registry() { ui::SetOnScreenControlHooks({}, {}); }
};

struct Hud {
  Registry registry;
  ui::OnScreenJoystick* move = nullptr;
  ui::OnScreenJoystick* look = nullptr;
  ui::OnScreenButton* fire = nullptr;
  UiScene ui{[this](UiScene& u) {
    move = u.Element("Move", {200, 200}, {200, 200})->AddComponent<ui::OnScreenJoystick>();
    look = u.Element("Look", {1080, 200}, {200, 200})->AddComponent<ui::OnScreenJoystick>();
    look->horizontalAxisName = "Horizontal1";
    look->verticalAxisName = "Vertical1";
    fire = u.Element("Fire", {1080, 500}, {100, 100})->AddComponent<ui::OnScreenButton>();
    fire->label = "开火";
  }};
};

TEST(OnScreenJoystick, DeflectionFollowsTheFingerWithinTheRing) {
  Hud hud;
  const struct {
    glm::vec2 finger;  // canvas units; the stick's centre is (200, 200), radius 100
    glm::vec2 value;
  } cases[] = {{{300, 200}, {1, 0}},
               {{200, 250}, {0, 0.5f}},
               {{150, 150}, {-0.5f, -0.5f}},
               {{600, 200}, {1, 0}},
               {{200, 0}, {0, -1}}};
  ui::EventSystem::PointerDown(3, Screen({200, 200}));
  for (const auto& c : cases) {
    ui::EventSystem::PointerMove(3, Screen(c.finger));
    EXPECT_NEAR(hud.move->value().x, c.value.x, 1e-4f) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(hud.move->value().y, c.value.y, 1e-4f) << c.finger.x << "," << c.finger.y;
  }
  EXPECT_FLOAT_EQ(hud.registry.axes["Vertical"], -1.0f);
  ui::EventSystem::PointerUp(3, Screen({200, 0}));
  EXPECT_EQ(hud.move->value(), glm::vec2(0.0f));
  EXPECT_EQ(hud.registry.axes["Vertical"], 0.0f);
}

TEST(OnScreenJoystick, TwoSticksAndAButtonTakeThreeFingersAtOnce) {
  Hud hud;
  ui::EventSystem::PointerDown(0, Screen({200, 200}));
  ui::EventSystem::PointerDown(1, Screen({1080, 200}));
  ui::EventSystem::PointerDown(2, Screen({1080, 500}));
  ui::EventSystem::PointerMove(0, Screen({200, 300}));
  ui::EventSystem::PointerMove(1, Screen({1030, 200}));
  EXPECT_FLOAT_EQ(hud.registry.axes["Vertical"], 1.0f);
  EXPECT_FLOAT_EQ(hud.registry.axes["Horizontal1"], -0.5f);
  EXPECT_TRUE(hud.registry.buttons["Fire"]);
  ui::EventSystem::PointerMove(2, Screen({700, 500}));  // sliding off keeps firing
  EXPECT_TRUE(hud.fire->held());
  ui::EventSystem::PointerUp(2, Screen({700, 500}));
  EXPECT_FALSE(hud.registry.buttons["Fire"]);
  EXPECT_FLOAT_EQ(hud.registry.axes["Vertical"], 1.0f);  // the other fingers still hold
  // Hiding the controls (a dialog opens) lets go of them.
  hud.move->gameObject().SetActive(false);
  EXPECT_EQ(hud.registry.axes["Vertical"], 0.0f);
}

TEST(OnScreenControlsLook, KeepAThumbSizeOnDenseScreens) {
  Hud hud;
  hud.fire->GetComponent<ui::RectTransform>()->sizeDelta = {20, 20};  // authored too small
  ui::Canvas::SetScreenDpi(480.0f);                                   // a phone: 9 mm is about 170 px
  const ui::Placement p = hud.fire->GetComponent<ui::RectTransform>()->placement();
  EXPECT_NEAR(hud.fire->Diameter(p) * p.PixelsPerUnit().x, 9.0f * 480.0f / 25.4f, 0.01f);
  const glm::vec2 center = p.ToScreen(p.rect.center());
  ui::EventSystem::PointerDown(0, center + glm::vec2(80, 0));  // 4.2 mm off centre: still the button
  EXPECT_TRUE(hud.fire->held());
  ui::EventSystem::PointerUp(0, center);
  const ui::Placement stick = hud.move->GetComponent<ui::RectTransform>()->placement();
  EXPECT_GE(hud.move->BaseDiameter(stick) * hud.move->knobSize * stick.PixelsPerUnit().x,
            9.0f * 480.0f / 25.4f - 0.01f);
}

TEST(OnScreenControlsLook, DrawRingKnobAndLabel) {
  Hud hud;
  render::DrawList2D list;
  ui::BuildDrawList(*hud.ui.scene, list);
  // Two sticks (shade, ring, knob shade, knob, knob rim), the button (shade, disc, rim) and its
  // two-character label: the dark shade and the rim make them read on snow as on grass.
  EXPECT_EQ(list.indices.size() / 6, 2u * 5u + 3u + 2u);
  ui::EventSystem::PointerDown(0, Screen({200, 200}));
  ui::EventSystem::PointerMove(0, Screen({300, 200}));
  ui::BuildDrawList(*hud.ui.scene, list);
  // The move stick's knob (fourth quad) sits at the ring's right edge.
  float knobCenterX = 0.0f;
  for (int i = 12; i < 16; ++i) knobCenterX += list.vertices[i].position.x / 4.0f;
  EXPECT_NEAR(knobCenterX, 300.0f, 1e-3f);
}

}  // namespace
