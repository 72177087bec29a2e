/*
 * Feeds hand-made SDL events to HandleSdlEvent and checks both the effect on the interface and the
 * return value, which is true when the interface took the event and false when it is left to the
 * game. The small builders fill in just the fields a test needs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/TextInput.h"
#include "ui_fixture.h"

namespace {

using uitest::UiScene;

struct ButtonAtCentre {
  int clicks = 0;
  UiScene ui{[this](UiScene& u) {
    engine::GameObject* o = u.Element("Button", {640, 360}, {200, 100});
    o->AddComponent<ui::Image>();
    o->AddComponent<ui::Button>()->onClick.AddListener([this] { ++clicks; });
  }};
};

// `which` tells a real mouse from the copy SDL makes of a touch, which carries SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, so 0.5, 0.5 is pixel 640, 360 here.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST(SdlEvents, MouseAndTouchTapButtonsOnceEach) {
  ButtonAtCentre b;
  EXPECT_TRUE(ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360)));
  EXPECT_TRUE(ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 640, 360)));
  EXPECT_EQ(b.clicks, 1);
  EXPECT_FALSE(ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)));  // nothing there: the game's

  // A touch arrives as finger events and again as mouse events SDL makes from it; one tap.
  ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
  ui::HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 987654321));
  ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  ui::HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID));
  ui::HandleSdlEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f, 987654321));
  // Up by one, not two: the copied mouse pair must not click again.
  EXPECT_EQ(b.clicks, 2);
}

TEST(SdlEvents, KeysReachTheGameUnlessAFieldHasFocus) {
  ButtonAtCentre b;
  EXPECT_FALSE(ui::HandleSdlEvent(KeyDown(SDLK_w)));
  ui::StartTextInput({{0, 0}, {100, 30}});
  EXPECT_TRUE(ui::HandleSdlEvent(KeyDown(SDLK_w)));
  // Text input is switched on directly, without a field, so it has to be switched off by hand.
  ui::StopTextInput();
  EXPECT_FALSE(ui::HandleSdlEvent(KeyDown(SDLK_w)));
}

}  // namespace
