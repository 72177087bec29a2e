// The desktop game as a player drives it: SDL events through the window loop's own frame into a
// real level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "gameplay_fixture.h"
#include "level_ui/InputControl.h"
#include "platform/ads/AdService.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScheme.h"
#include "platform/input/VirtualInput.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player_devices.h"
#include "progress/PrefKeys.h"

namespace {

namespace drv = front_end::driver;
using input::InputScheme;
using input::VirtualInput;

class DesktopControls : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    if (!devices.ready()) GTEST_SKIP() << "SDL's dummy video driver is not available";
  }

  // A level in play, the mission dialog closed.
  void Play() {
    StartLevel(3);
    CloseMission();
  }
  void Frame() { devices.Frames(1); }
  // Down and up before the same frame.
  void Click(int x, int y) {
    devices.MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {x, y});
    devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {x, y});
  }
  void Tap(float x, float y) {
    const SDL_Point at{static_cast<int>(x * PlayerDevices::kWidth),
                       static_cast<int>(y * PlayerDevices::kHeight)};
    devices.Finger(SDL_FINGERDOWN, at);
    devices.Finger(SDL_FINGERUP, at);
  }
  bool windowCaptured() const { return devices.mouseCaptured(); }
  static bool Shown(std::string_view path) {
    engine::GameObject* o = drv::Find(path);
    return o && o->activeInHierarchy();
  }
  kit::FpsLook& Look() { return *gm().player->GetComponent<kit::FpsLook>(); }

  PlayerDevices devices;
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
  EXPECT_TRUE(windowCaptured());
  EXPECT_FALSE(VirtualInput::GetButton("Fire"));

  // Holding fire over the hidden look area fires and does not swing the camera.
  const float yaw = Look().horizontalAngle(), pitch = Look().pitch();
  devices.MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {760, 460});
  Frame();
  EXPECT_TRUE(VirtualInput::GetButton("Fire"));
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal1"), 0.0f);
  Frame();
  EXPECT_FLOAT_EQ(Look().horizontalAngle(), yaw);
  EXPECT_FLOAT_EQ(Look().pitch(), pitch);
  devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {760, 460});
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
  ASSERT_TRUE(windowCaptured());
  devices.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  EXPECT_FALSE(windowCaptured()) << "the dialog gets the pointer";
  devices.Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  // The window losing focus or being minimised pauses as well, and lets the mouse go; Escape
  // still resumes.
  for (const SDL_WindowEventID event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(event);
    Click(640, 300);
    Frame();
    ASSERT_TRUE(windowCaptured());
    devices.WindowEvent(event);
    Frame();
    EXPECT_TRUE(ui().PauseDialogue->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(windowCaptured());
    devices.Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
  }
}

// A window dragged to a new size lays the interface out for it from the next frame.
TEST_F(DesktopControls, AResizedWindowLaysTheHudOutAgain) {
  Play();
  Frame();
  // The health bar, anchored to the top-left corner.
  const auto* health = drv::Find("Canvas/Hud/Health")->GetComponent<ui::RectTransform>();
  ASSERT_NE(health, nullptr);
  const glm::vec2 before = health->screenRect().center();
  devices.Resize(800, 600);
  Frame();
  EXPECT_EQ(ui::Canvas::screenSize(), glm::vec2(800.0f, 600.0f));
  EXPECT_NE(health->screenRect().center(), before);
  EXPECT_LT(health->screenRect().center().y, 600.0f);
  devices.Resize(PlayerDevices::kWidth, PlayerDevices::kHeight);
  Frame();
  EXPECT_EQ(health->screenRect().center(), before);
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

  Tap(0.5f, 0.4f);
  Frame();
  EXPECT_TRUE(Shown("Canvas/Hud/TouchControls/MoveControls/MoveJoystick"));
  EXPECT_FALSE(Shown("Canvas/Hud/Crosshair"));
  EXPECT_FALSE(Shown("Canvas/Hud/ClickHint"));

  // A medikit in sight: the touch HUD shows its button, the desktop names the key.
  gm().HealthButton->SetActive(true);
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/KeyPrompt"));
  devices.MouseMove(3, 0);
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/TouchControls"));
  EXPECT_TRUE(Shown("Canvas/Hud/Crosshair"));
  ASSERT_TRUE(Shown("Canvas/Hud/KeyPrompt"));
  EXPECT_EQ(drv::Find("Canvas/Hud/KeyPrompt")->GetComponent<ui::Text>()->text(), "按 E 使用医疗包");
  Click(640, 300);  // the mouse is taken: the hint goes
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/ClickHint"));
  // A touch while the mouse looks hands the screen to the fingers.
  Tap(0.5f, 0.4f);
  Frame();
  EXPECT_FALSE(windowCaptured());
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
    devices.MouseMove(20, -10);  // right and up
    Frame();
    Frame();
    // kMouseLookPerPixel (0.002) look units per pixel, 60 degrees per unit and sensitivity.
    const float perPixel = 0.002f * 60.0f * c.sensitivity;
    EXPECT_NEAR(Look().horizontalAngle() - yaw, 20.0f * perPixel, 1e-3f);
    EXPECT_NEAR(Look().pitch() - pitch, (c.invert ? 10.0f : -10.0f) * perPixel, 1e-3f);
    devices.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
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
  PlayerDevices::Push(stick);
  Frame();
  const float yaw = Look().horizontalAngle();
  Frame();
  // A full stick for one frame of 1/60 s: 60 degrees per unit at the stick's sensitivity.
  EXPECT_NEAR(Look().horizontalAngle() - yaw, 60.0f * 2.0f / 60.0f, 1e-3f);
  EXPECT_EQ(InputScheme::current(), input::Scheme::Desktop);
  stick.caxis.value = 0;
  PlayerDevices::Push(stick);
  Frame();
}

// The options a PC player reaches from the pause dialog, all through the window loop's own frame.
class DesktopOptions : public DesktopControls {
 protected:
  // A left click on a shown element's centre, a frame after each edge.
  void ClickOn(std::string_view path) {
    engine::GameObject* element = drv::Find(path);
    ASSERT_TRUE(element && element->activeInHierarchy()) << path;
    devices.Click(PlayerDevices::CentreOf(*element));
  }
  // Presses a slider's track at `fraction` of its length and drags to `to`, one frame a step.
  void Drag(std::string_view path, float fraction, float to) {
    engine::GameObject* track = drv::Find(path);
    ASSERT_TRUE(track && track->activeInHierarchy()) << path;
    const ui::Rect r = track->GetComponent<ui::RectTransform>()->screenRect();
    auto x = [&](float f) { return int(r.min.x + f * r.size().x); };
    const int y = int(r.center().y);
    devices.MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {x(fraction), y});
    Frame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = x(to);
    move.motion.y = y;
    move.motion.xrel = x(to) - x(fraction);
    PlayerDevices::Push(move);
    Frame();
    devices.MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {x(to), y});
    Frame();
  }
  static std::string TextAt(std::string_view path) {
    engine::GameObject* o = drv::Find(path);
    return o ? o->GetComponent<ui::Text>()->text() : "";
  }
  static constexpr const char* kSettings = "SettingsCanvas/SettingsDialog/Card/Body/";
  static std::string In(const char* name) { return std::string(kSettings) + name; }
  void PressEscape() { devices.Tap(SDL_SCANCODE_ESCAPE); }
  void TouchScreen() {
    Tap(0.5f, 0.4f);
    Frame();
  }
};

TEST_F(DesktopOptions, ResumingFromThePauseTakesTheMouseAgainAtOnce) {
  Play();
  Click(640, 300);
  Frame();
  ASSERT_TRUE(windowCaptured());
  PressEscape();
  ASSERT_FALSE(windowCaptured());
  PressEscape();
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_TRUE(windowCaptured()) << "Escape resumes with the view live";
  // The same by the dialog's 继续游戏.
  PressEscape();
  ClickOn("Canvas/PauseDialog/ResumeButton");
  EXPECT_TRUE(windowCaptured());
  const float yaw = Look().horizontalAngle();
  devices.MouseMove(20, 0);
  Frame();
  Frame();
  EXPECT_GT(Look().horizontalAngle(), yaw) << "the first motion after resuming turns the view";
  // A player who had not given the mouse to the view keeps the pointer.
  devices.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  PressEscape();
  EXPECT_TRUE(windowCaptured()) << "focus loss took the mouse from the look: resuming gives it back";
  TouchScreen();
  PressEscape();
  PressEscape();
  EXPECT_FALSE(windowCaptured()) << "a touch player resumes without the mouse taken";
}

// The settings over the pause, by keyboard alone: Tab and the arrows each reach every row's
// control, Escape while a key waits to be rebound cancels it (the row shows its key again), the
// next Escape goes back to the pause with the focus on 设置, and the next resumes.
TEST_F(DesktopOptions, PauseSettingsByKeyboardReachEveryRowAndEscapeStepsBack) {
  Play();
  PressEscape();
  ASSERT_TRUE(ui().PauseDialogue->activeSelf());
  ui::EventSystem& events = *ui::EventSystem::current();
  auto focused = [&] {
    engine::GameObject* o = events.currentSelectedGameObject();
    return o ? o->name() : std::string();
  };
  for (int tab = 0; tab < 10 && focused() != "SettingsButton"; ++tab) devices.Tap(SDL_SCANCODE_TAB);
  ASSERT_EQ(focused(), "SettingsButton");
  devices.Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(Shown("SettingsCanvas/SettingsDialog"));
  devices.Frames(1);

  std::set<std::string> tabbed;
  for (int tab = 0; tab < 80; ++tab) {
    tabbed.insert(focused());
    devices.Tap(SDL_SCANCODE_TAB);
  }
  // Every control the arrows lead to, from each control they reached (sliders take Left and Right).
  std::set<std::string> arrowed{focused()};
  std::deque<engine::GameObject*> reach{events.currentSelectedGameObject()};
  while (!reach.empty()) {
    engine::GameObject* from = reach.front();
    reach.pop_front();
    for (SDL_Scancode arrow : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) {
      events.SetSelectedGameObject(from);
      devices.Tap(arrow);
      if (arrowed.insert(focused()).second) reach.push_back(events.currentSelectedGameObject());
    }
  }
  for (const char* row :
       {"InvertYButton", "HeadphonesButton", "ZoomModeButton", "CrouchModeButton", "SprintModeButton",
        "InterfaceScale", "ReducedMotionButton", "KeyReload", "CloseButton"}) {
    EXPECT_TRUE(tabbed.count(row)) << row << " by Tab";
    EXPECT_TRUE(arrowed.count(row)) << row << " by the arrows";
  }

  events.SetSelectedGameObject(drv::Find(In("KeyReload")));
  const std::string key = TextAt(In("KeyReload/Label"));
  devices.Tap(SDL_SCANCODE_RETURN);
  ASSERT_EQ(TextAt(In("KeyReload/Label")), "…");
  PressEscape();
  EXPECT_EQ(TextAt(In("KeyReload/Label")), key) << "the rebinding is cancelled";
  EXPECT_EQ(TextAt(In("KeyMessage")), "点击按键即可更改");
  ASSERT_TRUE(Shown("SettingsCanvas/SettingsDialog"));
  PressEscape();
  EXPECT_FALSE(Shown("SettingsCanvas/SettingsDialog"));
  ASSERT_TRUE(ui().PauseDialogue->activeSelf());
  devices.Frames(1);
  EXPECT_EQ(focused(), "SettingsButton");
  PressEscape();
  EXPECT_FALSE(ui().PauseDialogue->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(DesktopOptions, PauseSettingsApplyToTheLevelWhileTheyChange) {
  Play();
  PressEscape();
  ClickOn("Canvas/PauseDialog/SettingsButton");
  ASSERT_TRUE(Shown("SettingsCanvas/SettingsDialog"));
  // Escape leaves the settings for the pause dialog, not the level.
  PressEscape();
  EXPECT_FALSE(Shown("SettingsCanvas/SettingsDialog"));
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  ClickOn("Canvas/PauseDialog/SettingsButton");

  // The lowest mouse sensitivity turns well under 0.1 degrees a count, and says so.
  Drag(In("Sensitivity"), 0.5f, 0.0f);
  EXPECT_NEAR(kit::MouseDegreesPerCount(Look().sensitivity), 0.012f, 1e-4f);
  EXPECT_EQ(TextAt(In("SensitivityValue")), "0.012°");
  EXPECT_FLOAT_EQ(GameSettings::MouseSensitivity(), 0.1f);
  // The field of view reaches the camera while the slider moves.
  Drag(In("FieldOfView"), 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(GameSettings::FieldOfView(), 100.0f);
  EXPECT_EQ(TextAt(In("FieldOfViewValue")), "100°");
  EXPECT_FLOAT_EQ(gm().player->GetComponentInChildren<render::Camera>()->fieldOfView, 100.0f);
  // Zoom becomes held.
  EXPECT_EQ(TextAt(In("ZoomModeButton/Label")), "切换");
  ClickOn(In("ZoomModeButton"));
  EXPECT_EQ(TextAt(In("ZoomModeButton/Label")), "按住");
  // Reduced motion takes the view kick away at once.
  ASSERT_TRUE(Look().motionEffects);
  ClickOn(In("ReducedMotionButton"));
  EXPECT_TRUE(GameSettings::ReducedMotion());
  EXPECT_FALSE(Look().motionEffects);

  ClickOn(In("CloseButton"));
  EXPECT_TRUE(ui().PauseDialogue->activeSelf());
  PressEscape();
  ASSERT_EQ(engine::Time::timeScale, 1.0f);
  Click(640, 300);
  Frame();
  ASSERT_TRUE(windowCaptured());

  // Held zoom lasts while the right button is down.
  auto right = [&](Uint32 type) {
    devices.MouseButton(type, SDL_BUTTON_RIGHT, {640, 360});
    Frame();
    Frame();
  };
  // The sniper rifle, which zooms, in hand.
  gm().weapon->weapons[8].carried = true;
  devices.Tap(SDL_SCANCODE_8);
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_EQ(gm().weapon->currentWeapon(), 8);
  ASSERT_GT(gm().weapon->current().zoomFov, 0.0f);
  right(SDL_MOUSEBUTTONDOWN);
  EXPECT_TRUE(gm().weapon->zoomed());
  right(SDL_MOUSEBUTTONUP);
  EXPECT_FALSE(gm().weapon->zoomed());
}

TEST_F(DesktopOptions, CrouchAndSprintHoldOrSwitchAsChosenAndTheChoiceLasts) {
  GameSettings::SetMode(GameSettings::HeldAction::Crouch, kit::PressMode::Toggle);
  storage::PlayerPrefs::Close();  // the next start reads it from the file
  Play();
  const auto& controls = *gm().player->GetComponent<InputControl>();
  devices.Tap(SDL_SCANCODE_C);
  EXPECT_TRUE(controls.crouchHold) << "a press switches crouching on";
  Frame();
  EXPECT_TRUE(controls.crouchHold);
  devices.Tap(SDL_SCANCODE_C);
  EXPECT_FALSE(controls.crouchHold);
  // Sprint holds by default: on only while Shift is down.
  devices.Key(SDL_SCANCODE_LSHIFT, true);
  Frame();
  EXPECT_TRUE(controls.sprintHold);
  devices.Key(SDL_SCANCODE_LSHIFT, false);
  Frame();
  EXPECT_FALSE(controls.sprintHold);
}

TEST_F(DesktopOptions, TheDesktopHudHasNoTouchButtonsAndSaysWhenAWeaponIsNotCarried) {
  Play();
  Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/TouchButtons/PauseButton"));
  EXPECT_FALSE(Shown("Canvas/Hud/TouchButtons/SwitchWeaponButton"));
  ASSERT_FALSE(gm().weapon->weapons[5].carried);
  EXPECT_FALSE(Shown("Canvas/Hud/WeaponNotOwned"));
  devices.Tap(SDL_SCANCODE_5);
  EXPECT_TRUE(Shown("Canvas/Hud/WeaponNotOwned"));
  EXPECT_EQ(TextAt("Canvas/Hud/WeaponNotOwned"), "未拥有该武器");
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FALSE(Shown("Canvas/Hud/WeaponNotOwned")) << "the line goes after a moment";
  // The key of a weapon the player carries says nothing.
  const int carried = gm().weapon->currentWeapon();
  ASSERT_TRUE(carried >= 1 && carried <= 9);
  devices.Tap(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + carried - 1));
  EXPECT_FALSE(Shown("Canvas/Hud/WeaponNotOwned"));
  // A touch brings the touch buttons.
  TouchScreen();
  EXPECT_TRUE(Shown("Canvas/Hud/TouchButtons/PauseButton"));
  EXPECT_TRUE(Shown("Canvas/Hud/TouchButtons/SwitchWeaponButton"));
}

// On the desktop the next-weapon key is the switch button (换枪) and a weapon key raises any weapon
// the player owns; level 1 keeps its carbine whatever is pressed.
TEST_F(DesktopOptions, WeaponKeysReachEveryOwnedWeaponButNotInLevelOne) {
  for (const int owned : {1, 4, 6}) storage::PlayerPrefs::SetInt(PrefKeys::Weapon(owned), 1);
  storage::PlayerPrefs::SetInt(PrefKeys::kSelectedWeapon, 1);
  auto press = [this](SDL_Scancode key) {
    devices.Tap(key);
    for (int i = 0; i < 60; ++i) Frame();  // the switch takes a moment
  };
  auto inHand = [this] { return gm().weapon->currentWeapon(); };
  StartLevel(4);  // a level that keeps the stored selection
  CloseMission();
  Frame();
  ASSERT_EQ(inHand(), 1);
  press(SDL_SCANCODE_6);  // owned, not yet in hand this level
  EXPECT_EQ(inHand(), 6);
  EXPECT_FALSE(Shown("Canvas/Hud/WeaponNotOwned"));
  EXPECT_TRUE(gm().weaponsImages[6]->activeSelf()) << "the top bar names the weapon in hand";
  EXPECT_EQ(storage::PlayerPrefs::GetInt(PrefKeys::kSelectedWeapon), 6);
  press(SDL_SCANCODE_Q);  // nothing owned above 6: back to weapon 1
  EXPECT_EQ(inHand(), 1);
  press(SDL_SCANCODE_Q);
  EXPECT_EQ(inHand(), 4);
  devices.Tap(SDL_SCANCODE_5);  // not owned
  EXPECT_TRUE(Shown("Canvas/Hud/WeaponNotOwned"));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(inHand(), 4);

  StartLevel(1);
  CloseMission();
  Frame();
  const int carbine = inHand();
  press(SDL_SCANCODE_Q);
  press(SDL_SCANCODE_4);
  EXPECT_EQ(inHand(), carbine);
  EXPECT_FALSE(Shown("Canvas/Hud/WeaponNotOwned")) << "an owned weapon is not called missing";
}

// Every control the player can press or hold, on the desktop and on touch.
std::vector<const engine::GameObject*> ShownControls() {
  std::vector<const engine::GameObject*> shown;
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  for (const ui::Button* b : scene.FindObjectsOfType<ui::Button>())
    if (b->gameObject().activeInHierarchy()) shown.push_back(&b->gameObject());
  for (const ui::OnScreenButton* b : scene.FindObjectsOfType<ui::OnScreenButton>())
    if (b->gameObject().activeInHierarchy()) shown.push_back(&b->gameObject());
  for (const ui::OnScreenJoystick* j : scene.FindObjectsOfType<ui::OnScreenJoystick>())
    if (j->gameObject().activeInHierarchy()) shown.push_back(&j->gameObject());
  return shown;
}

TEST_F(DesktopOptions, TheLevelsBannerIsDrawnClearOfEveryControl) {
  Play();
  // The desktop, then touch at the smallest and at the largest interface scale.
  struct Case {
    bool touch;
    float scale;
  };
  for (const Case c : {Case{false, 1.0f}, Case{true, 1.0f}, Case{true, 1.5f}}) {
    const bool touch = c.touch;
    SCOPED_TRACE(std::string(touch ? "touch " : "desktop ") + std::to_string(c.scale));
    GameSettings::SetInterfaceScale(c.scale);
    if (touch) Tap(0.5f, 0.4f);
    Frame();
    ASSERT_TRUE(ads::AdService::Instance().IsBannerVisible(ui().bannerView));
    ASSERT_TRUE(Shown("AdOverlay/TestBanner")) << "the requested banner is on screen";
    const ui::Rect banner =
        drv::Find("AdOverlay/TestBanner")->GetComponent<ui::RectTransform>()->screenRect();
    const auto controls = ShownControls();
    EXPECT_GE(controls.size(), touch ? 8u : 0u) << "the desktop shows no buttons in play";
    for (const engine::GameObject* control : controls) {
      const ui::Rect r = control->GetComponent<ui::RectTransform>()->screenRect();
      const bool apart = r.max.x <= banner.min.x || r.min.x >= banner.max.x || r.max.y <= banner.min.y ||
                         r.min.y >= banner.max.y;
      EXPECT_TRUE(apart) << control->name();
    }
  }
  GameSettings::SetInterfaceScale(1.0f);
  // The pause hides it, and no banner of a scene left earlier shows instead.
  PressEscape();
  EXPECT_FALSE(ads::AdService::Instance().IsBannerVisible(ui().bannerView));
  EXPECT_FALSE(Shown("AdOverlay/TestBanner"));
}

}  // namespace

namespace {

// At the largest interface scale the desktop's top bar is larger and still apart, and the settings
// card keeps its size; on touch, at either scale, no button covers another or the top bar.
TEST_F(DesktopOptions, TheHudKeepsItsPartsApartAtEveryInterfaceScale) {
  struct Case {
    bool touch;
    float scale;
  };
  Play();
  for (const Case c : {Case{false, 1.5f}, Case{true, 1.0f}, Case{true, 1.5f}}) {
    SCOPED_TRACE(std::string(c.touch ? "touch " : "desktop ") + std::to_string(c.scale));
    GameSettings::SetInterfaceScale(c.scale);
    if (c.touch) TouchScreen();
    Frame();
    const float hud = drv::Find("Canvas")->GetComponent<ui::Canvas>()->scaleFactor();
    const float settings = drv::Find("SettingsCanvas")->GetComponent<ui::Canvas>()->scaleFactor();
    EXPECT_FLOAT_EQ(hud, c.scale * settings);
    std::vector<std::pair<std::string, ui::Rect>> parts;
    auto add = [&parts](const engine::GameObject& o) {
      parts.emplace_back(o.name(), o.GetComponent<ui::RectTransform>()->screenRect());
    };
    for (const char* name : {"Health", "LevelLabel", "KillsPanel", "HeadshotsPanel", "AmmoText", "Minimap"})
      add(*drv::Find(std::string("Canvas/Hud/") + name));
    for (const engine::GameObject* image : gm().weaponsImages)
      if (image->activeSelf()) add(*image);
    // The sticks are areas under the buttons; every button stands apart.
    for (const engine::GameObject* control : ShownControls())
      if (!control->GetComponent<ui::OnScreenJoystick>()) add(*control);
    EXPECT_GE(parts.size(), c.touch ? 15u : 7u);
    const glm::vec2 screen = ui::Canvas::screenSize();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const ui::Rect& a = parts[i].second;
      EXPECT_TRUE(a.min.x >= 0.0f && a.min.y >= 0.0f && a.max.x <= screen.x && a.max.y <= screen.y)
          << parts[i].first;
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        const ui::Rect& b = parts[j].second;
        EXPECT_TRUE(a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y)
            << parts[i].first << " and " << parts[j].first;
      }
    }
  }
  GameSettings::SetInterfaceScale(1.0f);
}

}  // namespace
