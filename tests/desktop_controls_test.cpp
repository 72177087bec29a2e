// The desktop game as a player drives it: SDL events through the window loop's routing into a
// real level.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DemoRecorder.h"
#include "app/EventRouting.h"
#include "app/Options.h"
#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "gameplay_fixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

namespace {

namespace drv = front_end::driver;
using input::InputScheme;
using input::VirtualInput;

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 640;
  e.motion.y = 360;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = 42;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  return e;
}

class DesktopControls : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    InputScheme::Reset();
    input::Input::Reset();
    VirtualInput::Reset();
    routing.captureMouse = [this](bool captured) { windowCaptured = captured; };
  }
  void TearDown() override {
    InputScheme::Reset();
    input::Input::Reset();
    VirtualInput::Reset();
    GamePlayTest::TearDown();
  }

  // A level in play, the mission dialog closed.
  void Play() {
    StartLevel(3);
    CloseMission();
  }
  // One frame of the window loop.
  void Frame() {
    app::TickFrame(app::kFixedFrameSeconds);
    routing.AfterFrame();
  }
  void Click(int x, int y) {
    routing.Route(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    routing.Route(MouseButton(SDL_MOUSEBUTTONUP, x, y));
  }
  void PressEscape() {
    routing.Route(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Frame();
    routing.Route(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    Frame();
  }
  static bool Shown(std::string_view path) {
    engine::GameObject* o = drv::Find(path);
    return o && o->activeInHierarchy();
  }
  kit::FpsLook& Look() { return *gm().player->GetComponent<kit::FpsLook>(); }

  app::EventRouting routing;
  bool windowCaptured = false;
};

TEST_F(DesktopControls, ACapturedMouseClicksOnlyTheWorld) {
  Play();
  // The player touched the screen before: the look area and the buttons are on screen.
  InputScheme::Set(input::Scheme::Touch);
  Frame();
  ASSERT_TRUE(Shown("Canvas/Hud/TouchControls/ActionControls/LookArea"));

  // The first click into the world (clear of the controls) takes the mouse; it does not fire.
  Click(640, 150);
  Frame();
  EXPECT_TRUE(windowCaptured);
  EXPECT_FALSE(VirtualInput::GetButton("Fire"));

  // Holding fire over the hidden look area fires and does not swing the camera.
  const float yaw = Look().horizontalAngle(), pitch = Look().pitch();
  routing.Route(MouseButton(SDL_MOUSEBUTTONDOWN, 760, 460));
  Frame();
  EXPECT_TRUE(VirtualInput::GetButton("Fire"));
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
  Frame();
  EXPECT_FLOAT_EQ(Look().horizontalAngle(), yaw);
  EXPECT_FLOAT_EQ(Look().pitch(), pitch);
  routing.Route(MouseButton(SDL_MOUSEBUTTONUP, 760, 460));
  Frame();
  EXPECT_FALSE(VirtualInput::GetButton("Fire"));

  // A fire click where the pause button sits (top left) opens no dialog.
  Click(60, 45);
  Frame();
  EXPECT_FALSE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(DesktopControls, EscapePausesAndResumesAndThePauseFreesTheMouse) {
  Play();
  Click(640, 300);
  Frame();
  ASSERT_TRUE(windowCaptured);
  PressEscape();
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_FALSE(windowCaptured) << "the dialog gets the pointer";
  PressEscape();
  EXPECT_FALSE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  // Losing focus pauses as well; Escape still resumes.
  routing.FocusLost();
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  PressEscape();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(DesktopControls, TouchHudShowsOnATouchAndHidesOnTheMouse) {
  Play();
  Frame();
  // A desktop start: no touch controls, a crosshair, and the hint that a click takes the mouse.
  EXPECT_FALSE(Shown("Canvas/Hud/TouchControls"));
  EXPECT_TRUE(Shown("Canvas/Hud/Crosshair"));
  EXPECT_TRUE(Shown("Canvas/Hud/ClickHint"));
  EXPECT_EQ(drv::Find("Canvas/Hud/ClickHint/Text")->GetComponent<ui::Text>()->text(),
            "点击画面控制视角 · Esc 暂停");

  routing.Route(Finger(SDL_FINGERDOWN, 0.5f, 0.4f));
  routing.Route(Finger(SDL_FINGERUP, 0.5f, 0.4f));
  Frame();
  EXPECT_TRUE(Shown("Canvas/Hud/TouchControls/MoveControls/MoveJoystick"));
  EXPECT_FALSE(Shown("Canvas/Hud/Crosshair"));
  EXPECT_FALSE(Shown("Canvas/Hud/ClickHint"));

  // A medikit in sight: the touch HUD shows its button, the desktop names the key.
  gm().HealthButton->SetActive(true);
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/KeyPrompt"));
  routing.Route(MouseMotion(3, 0));
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/TouchControls"));
  EXPECT_TRUE(Shown("Canvas/Hud/Crosshair"));
  ASSERT_TRUE(Shown("Canvas/Hud/KeyPrompt"));
  EXPECT_EQ(drv::Find("Canvas/Hud/KeyPrompt")->GetComponent<ui::Text>()->text(), "按 E 使用医疗包");
  Click(640, 300);  // the mouse is taken: the hint goes
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/ClickHint"));
  // A touch while the mouse looks hands the screen to the fingers.
  routing.Route(Finger(SDL_FINGERDOWN, 0.5f, 0.4f));
  routing.Route(Finger(SDL_FINGERUP, 0.5f, 0.4f));
  Frame();
  EXPECT_FALSE(windowCaptured);
  EXPECT_TRUE(Shown("Canvas/Hud/TouchControls"));
}

// The same mouse motion turns the camera by the stored sensitivity, up or down by invert Y, and
// the stored field of view reaches the camera; each read after a restart of the store.
TEST_F(DesktopControls, StoredLookSettingsTurnThePlayersCamera) {
  struct Case {
    float sensitivity;
    bool invert;
    float fov;
  };
  for (const Case c : {Case{3.0f, false, 60.0f}, Case{6.0f, false, 90.0f}, Case{4.5f, true, 75.0f}}) {
    SCOPED_TRACE(c.sensitivity);
    GameSettings::SetMouseSensitivity(c.sensitivity);
    GameSettings::SetInvertY(c.invert);
    GameSettings::SetFieldOfView(c.fov);
    storage::PlayerPrefs::Close();  // the next start reads them from the file
    Play();
    EXPECT_FLOAT_EQ(gm().player->GetComponentInChildren<render::Camera>()->fieldOfView, c.fov);
    Click(640, 300);
    Frame();
    const float yaw = Look().horizontalAngle(), pitch = Look().pitch();
    routing.Route(MouseMotion(20, -10));  // right and up
    Frame();
    Frame();
    // kMouseLookPerPixel (0.002) look units per pixel, 60 degrees per unit and sensitivity.
    const float perPixel = 0.002f * 60.0f * c.sensitivity;
    EXPECT_NEAR(Look().horizontalAngle() - yaw, 20.0f * perPixel, 1e-3f);
    EXPECT_NEAR(Look().pitch() - pitch, (c.invert ? 10.0f : -10.0f) * perPixel, 1e-3f);
    routing.FocusLost();
    engine::Engine::Reset();
  }
}

TEST_F(DesktopControls, AGamepadStickTurnsByItsOwnSensitivity) {
  GameSettings::SetMouseSensitivity(6.0f);
  GameSettings::SetGamepadSensitivity(2.0f);
  Play();
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  stick.caxis.value = 32767;
  routing.Route(stick);
  Frame();
  const float yaw = Look().horizontalAngle();
  Frame();
  // A full stick for one frame of 1/60 s: 60 degrees per unit at the stick's sensitivity.
  EXPECT_NEAR(Look().horizontalAngle() - yaw, 60.0f * 2.0f / 60.0f, 1e-3f);
  EXPECT_EQ(InputScheme::current(), input::Scheme::Desktop);
  stick.caxis.value = 0;
  routing.Route(stick);
}

}  // namespace
