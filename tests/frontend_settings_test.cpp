// The settings dialog as the player uses it: every setting stored, shown again and applied after
// a restart; keys rebound with conflicts refused.
#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "front_end/MainMenuManager.h"
#include "front_end/SettingsController.h"
#include "frontend_fixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Quality.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"
#include "scenes/MainMenuArt.h"

namespace {

namespace drv = front_end::driver;
using input::KeyBindings;
using storage::PlayerPrefs;

// These settings reach state that lives outside the scene, such as key bindings, quality and
// interface scale, so the fixture puts it back both before and after each test.
class Settings : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    KeyBindings::ResetAll();
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
  }
  void TearDown() override {
    // A test that stops between tapping a key row and pressing a key would leave the capture
    // waiting, and it would swallow the next test's first key.
    KeyBindings::CancelCapture();
    KeyBindings::ResetAll();
    input::VirtualInput::Reset();
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
    ui::Canvas::SetPlayerScale(1.0f);
    FrontEndTest::TearDown();
  }

  // Loads a fresh menu each time, so a controller from an earlier call must not be used
  // afterwards. The check is EXPECT because a fatal assertion needs a function that returns void.
  SettingsController& Open() {
    Load("MainMenu");
    EXPECT_TRUE(drv::Tap("MainMenu/SettingsButton"));
    Frames(1);
    return *Active().FindObjectOfType<SettingsController>();
  }
  static bool Tap(const std::string& name) { return drv::Tap("SettingsDialog/Card/Body/" + name); }
  static std::string Number(const std::string& name) {
    return drv::Find("SettingsDialog/Card/Body/" + name)->GetComponent<ui::Text>()->text();
  }
  static std::string KeyShown(const std::string& action) {
    return drv::Find("SettingsDialog/Card/Body/Key" + action + "/Label")->GetComponent<ui::Text>()->text();
  }
  // The game closes and starts again: the live state forgets everything, the store stays.
  void Restart() {
    // The live values are put back to their defaults first; otherwise a setting that was never
    // stored would still be in force and seem to have survived.
    engine::Engine::Reset();
    PlayerPrefs::Close();
    audio::AudioListener::volume = 1.0f;
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
    window::Screen::Reset();
    KeyBindings::ResetAll();
    ui::Canvas::SetPlayerScale(1.0f);
    // Applying comes last, since the resets above would wipe out whatever was read from the store.
    // KeyBindings::ResetAll clears just the live keys: a stored rebinding returns here.
    GameSettings::ApplyAtStart();
    GameSettings::ApplyDisplay();
  }
  // Runs no frame itself. A waiting key row takes the key at once, while a check of a button in
  // play needs Frames(1) after the event.
  static void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    input::HandleSdlEvent(e, false);
  }
};

TEST_F(Settings, EverySettingSurvivesARestartAndShowsItsState) {
  SettingsController& s = Open();
  // The values here differ from the defaults, for example 85 against a field of view of 60, so a
  // setting that was lost shows up after the restart.
  s.soundVolume->SetValue(0.4f);
  s.musicVolume->SetValue(0.0f);
  s.sensitivity->SetValue(SettingsController::SensitivityPosition(0.5f));
  s.gamepadSensitivity->SetValue(2.0f);
  s.fieldOfView->SetValue(85.0f);
  s.interfaceScale->SetValue(1.25f);
  ASSERT_TRUE(Tap("Quality2"));
  // One tap flips each switch from its default: vertical sync goes off, the others on, and the
  // zoom and crouch modes change over.
  ASSERT_TRUE(Tap("InvertYButton"));
  ASSERT_TRUE(Tap("VsyncButton"));
  ASSERT_TRUE(Tap("FullScreenButton"));
  ASSERT_TRUE(Tap("ReducedMotionButton"));
  ASSERT_TRUE(Tap("ZoomModeButton"));
  ASSERT_TRUE(Tap("CrouchModeButton"));
  // Applied live, and each slider's number says what it is set to.
  EXPECT_EQ(Number("SoundVolumeValue"), "40%");
  EXPECT_EQ(Number("MusicVolumeValue"), "0%");
  // The number is the sensitivity times 0.12 degrees: 0.5 * 0.12 = 0.060.
  EXPECT_EQ(Number("SensitivityValue"), "0.060°");
  EXPECT_EQ(Number("GamepadSensitivityValue"), "2.0");
  EXPECT_EQ(Number("FieldOfViewValue"), "85°");
  EXPECT_EQ(Number("InterfaceScaleValue"), "125%");
  EXPECT_FLOAT_EQ(ui::Canvas::playerScale(), 1.25f);
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 0.4f);
  EXPECT_EQ(render::Quality::GetLevel(), 5);
  EXPECT_FALSE(window::Screen::vsync());
  EXPECT_TRUE(window::Screen::fullScreen());
  ASSERT_TRUE(Tap("CloseButton"));
  EXPECT_FALSE(Active().FindObjectOfType<MainMenuManager>()->MusicOn) << "the menu's switch agrees";

  Restart();
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 0.4f);
  EXPECT_FLOAT_EQ(ui::Canvas::playerScale(), 1.25f);
  EXPECT_EQ(render::Quality::GetLevel(), 5);
  EXPECT_FALSE(window::Screen::vsync());
  EXPECT_TRUE(window::Screen::fullScreen());
  SettingsController& again = Open();
  MainMenuManager& menu = *Active().FindObjectOfType<MainMenuManager>();
  // A switch follows its volume: 0.4 shows as on, 0 as off, with no separate on or off value to
  // disagree with the slider.
  EXPECT_TRUE(menu.SoundOn);
  EXPECT_FALSE(menu.MusicOn);
  EXPECT_EQ(menu.BG_Music[0]->volume, 0.0f);
  EXPECT_FLOAT_EQ(again.soundVolume->value(), 0.4f);
  EXPECT_FLOAT_EQ(again.musicVolume->value(), 0.0f);
  // Compared with a tolerance because the value went through the slider's logarithmic position and
  // back before it was stored.
  EXPECT_NEAR(GameSettings::MouseSensitivity(), 0.5f, 1e-4f);
  EXPECT_EQ(Number("SensitivityValue"), "0.060°");
  EXPECT_FLOAT_EQ(again.gamepadSensitivity->value(), 2.0f);
  EXPECT_FLOAT_EQ(again.fieldOfView->value(), 85.0f);
  EXPECT_FLOAT_EQ(again.interfaceScale->value(), 1.25f);
  EXPECT_EQ(again.invertY->sprite.texture, scenes::art::SwitchOn().texture);
  EXPECT_EQ(again.vsync->sprite.texture, scenes::art::SwitchOff().texture);
  EXPECT_EQ(again.fullScreen->sprite.texture, scenes::art::SwitchOn().texture);
  EXPECT_EQ(again.reducedMotion->sprite.texture, scenes::art::SwitchOn().texture);
  EXPECT_TRUE(GameSettings::ReducedMotion());
  EXPECT_EQ(Number("ZoomModeButton/Label"), "按住");
  EXPECT_EQ(Number("CrouchModeButton/Label"), "切换");
  // Sprint was not tapped and stays on hold, which shows that each action keeps its own mode.
  EXPECT_EQ(Number("SprintModeButton/Label"), "按住");
  EXPECT_EQ(GameSettings::Mode(GameSettings::HeldAction::Zoom), kit::PressMode::Hold);
  // The chosen quality is marked, and only it.
  EXPECT_EQ(again.quality.buttons[2]->color, again.quality.chosenColor);
  EXPECT_EQ(again.quality.buttons[0]->color, again.quality.color);
  EXPECT_EQ(again.quality.buttons[1]->color, again.quality.color);
}

TEST_F(Settings, TheMusicIsHeardAtTheSliderWhileItMoves) {
  SettingsController& s = Open();
  audio::AudioSource& music = *Active().FindObjectOfType<MainMenuManager>()->BG_Music[0];
  // The values go down and then up, so a source that lagged one step behind would fail at every
  // value.
  for (const float v : {0.8f, 0.3f, 0.55f}) {
    s.musicVolume->SetValue(v);  // a drag notifies at every step
    EXPECT_FLOAT_EQ(music.volume, v) << "before the dialog closes";
  }
}

TEST_F(Settings, TheMainPanelMarksTheQualityTheGameRunsAt) {
  Load("MainMenu");
  Frames(1);
  MainMenuManager& menu = *Active().FindObjectOfType<MainMenuManager>();
  // Quality level for each button: 0 gives 1, 1 gives 3, 2 gives 5.
  const int levels[] = {1, 3, 5};
  for (int q : {0, 2, 1}) {
    SCOPED_TRACE(q);
    ASSERT_TRUE(drv::Tap("MainMenu/Switches/QualityButton" + std::to_string(q)));
    EXPECT_EQ(render::Quality::GetLevel(), levels[q]);
    // All three buttons are checked after each tap, so a mark left on the previous choice fails as
    // well as a missing one.
    for (int other = 0; other < 3; ++other)
      EXPECT_EQ(menu.quality.buttons[other]->color,
                other == q ? menu.quality.chosenColor : menu.quality.color);
  }
  // The settings' quality reaches the main panel's too.
  ASSERT_TRUE(drv::Tap("MainMenu/SettingsButton"));
  // The loop ended on button 1, so this choice has to move the mark on the menu panel, which is
  // not reloaded in between.
  ASSERT_TRUE(Tap("Quality0"));
  ASSERT_TRUE(Tap("CloseButton"));
  EXPECT_EQ(menu.quality.buttons[0]->color, menu.quality.chosenColor);
}

// The slider runs from 0.012 to 1.2 degrees a mouse count by equal ratios; the stored
// sensitivity keeps its meaning (the look's multiplier), so a value stored before reads the same.
TEST_F(Settings, TheSensitivitySliderSpansFineToFastInDegreesACount) {
  struct Case {
    float position;
    float sensitivity;
    const char* shown;
  };
  SettingsController& s = Open();
  // The sensitivity is 0.1 * 100^position: halfway gives 0.1 * 10 = 1.0, shown as 0.12 degrees.
  // For 3.0 the position is about 0.74 and the text 0.36. The smallest value is written with three
  // decimals, the others with two.
  for (const Case c : {Case{0.0f, 0.1f, "0.012°"}, Case{0.5f, 1.0f, "0.12°"}, Case{1.0f, 10.0f, "1.20°"},
                       Case{SettingsController::SensitivityPosition(3.0f), 3.0f, "0.36°"}}) {
    SCOPED_TRACE(c.shown);
    s.sensitivity->SetValue(c.position);
    EXPECT_NEAR(GameSettings::MouseSensitivity(), c.sensitivity, 1e-4f);
    EXPECT_EQ(Number("SensitivityValue"), c.shown);
  }
  Restart();
  // The last case of the loop left 3.0 in the store, so its position is the one expected after the
  // restart.
  EXPECT_NEAR(Open().sensitivity->value(), SettingsController::SensitivityPosition(3.0f), 1e-5f);
}

TEST_F(Settings, AbsurdStoredValuesAreIgnoredWithALogLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PlayerPrefs::SetFloat("SoundVolume", 7.0f);
  PlayerPrefs::SetFloat("MusicVolume", nan);
  PlayerPrefs::SetInt("QualityLevel", 99);
  PlayerPrefs::SetFloat("FieldOfView", -5.0f);
  PlayerPrefs::SetFloat("GamepadSensitivity", 1e9f);
  PlayerPrefs::SetFloat("SensitivityAmount", 1e9f);
  PlayerPrefs::SetInt("InvertY", 5);
  PlayerPrefs::SetInt("Vsync", -1);
  PlayerPrefs::SetInt("KeyJump", 100000);
  // W is a valid key code, unlike the 100000 above; it is refused because two actions may not
  // share a key, so Reload keeps R.
  PlayerPrefs::SetInt("KeyReload", SDL_SCANCODE_W);  // taken by "Forward"
  // Created before the restart, because the stored values are read and reported during it.
  engine::LogCapture log;
  Restart();
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 1.0f);
  EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1.0f);
  EXPECT_EQ(render::Quality::GetLevel(), render::Quality::kDefaultLevel);
  EXPECT_FLOAT_EQ(GameSettings::FieldOfView(), 60.0f);
  // The same 1e9 is treated in two ways: the gamepad value falls back to its default 3, while the
  // mouse value is brought to the end of its range, 10.
  EXPECT_FLOAT_EQ(GameSettings::GamepadSensitivity(), 3.0f);
  EXPECT_FLOAT_EQ(GameSettings::MouseSensitivity(), 10.0f) << "brought to the fastest, the nearer end";
  EXPECT_FALSE(GameSettings::InvertY());
  EXPECT_TRUE(window::Screen::vsync());
  EXPECT_EQ(KeyBindings::KeysOf("Jump"), std::vector<int>{SDL_SCANCODE_SPACE});
  EXPECT_EQ(KeyBindings::KeysOf("Reload"), std::vector<int>{SDL_SCANCODE_R});
  // Restart puts the defaults in by itself, so the values above could also come from settings
  // nobody read; the log lines prove that these were read and refused.
  EXPECT_TRUE(log.ContainsPrefix("Setting KeyReload"));
  EXPECT_TRUE(log.ContainsPrefix("Setting QualityLevel"));
}

// "耳机模式" turns OpenAL's HRTF on and off on the open device, and the choice holds after a
// restart; until the player chooses, the switch shows what the device decided.
TEST_F(Settings, TheHeadphoneSwitchDrivesHrtfAndLasts) {
  audio::AudioDevice::Close();
  // A loopback device renders into memory, so the test needs no sound hardware.
  ASSERT_TRUE(audio::AudioDevice::OpenLoopback());
  SettingsController& s = Open();
  EXPECT_EQ(s.headphones->sprite.texture,
            (audio::AudioDevice::hrtf() ? scenes::art::SwitchOn() : scenes::art::SwitchOff()).texture);
  // The device may start with HRTF on or off. Turning it off here makes the next tap a switch to
  // on in both cases.
  if (audio::AudioDevice::hrtf()) {
    ASSERT_TRUE(Tap("HeadphonesButton"));  // start from speakers
  }
  ASSERT_TRUE(Tap("HeadphonesButton"));
  EXPECT_TRUE(audio::AudioDevice::hrtf());
  EXPECT_EQ(PlayerPrefs::GetInt("Headphones"), 1);
  EXPECT_EQ(s.headphones->sprite.texture, scenes::art::SwitchOn().texture);

  audio::AudioDevice::Close();
  // Drops the live choice, so HRTF after the restart can come only from the stored 1. The restart
  // applies it while no device is open, and the one opened afterwards has to pick it up.
  audio::AudioDevice::SetHeadphones(audio::Headphones::Auto);
  Restart();
  ASSERT_TRUE(audio::AudioDevice::OpenLoopback());
  EXPECT_TRUE(audio::AudioDevice::hrtf());
  Open();
  ASSERT_TRUE(Tap("HeadphonesButton"));
  EXPECT_FALSE(audio::AudioDevice::hrtf());
  EXPECT_EQ(PlayerPrefs::GetInt("Headphones"), 0);

  PlayerPrefs::SetInt("Headphones", 9);
  engine::LogCapture log;
  Restart();
  EXPECT_TRUE(log.ContainsPrefix("Setting Headphones"));
  EXPECT_EQ(GameSettings::Headphones(), audio::AudioDevice::hrtf())
      << "a damaged value leaves it to the device";
  // The fixture's TearDown does not reset the headphone choice or the device, so this test does it
  // itself.
  audio::AudioDevice::SetHeadphones(audio::Headphones::Auto);
  audio::AudioDevice::Close();
}

TEST_F(Settings, RebindingAKeyRefusesConflictsAndLasts) {
  Open();
  EXPECT_EQ(KeyShown("Jump"), "Space");
  // Tapping the row starts the wait for a key; the label shows an ellipsis until a key is taken,
  // refused or the wait is cancelled.
  ASSERT_TRUE(Tap("KeyJump"));
  EXPECT_EQ(KeyShown("Jump"), "…");
  Key(SDL_SCANCODE_J, true);
  Key(SDL_SCANCODE_J, false);
  EXPECT_EQ(KeyShown("Jump"), "J");
  // Stored as the SDL scancode, under "Key" followed by the action's name.
  EXPECT_EQ(PlayerPrefs::GetInt("KeyJump"), SDL_SCANCODE_J);

  // A key another action holds is refused, and the player is told which.
  ASSERT_TRUE(Tap("KeyJump"));
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_W, false);
  EXPECT_EQ(KeyShown("Jump"), "J");
  EXPECT_EQ(drv::Find("SettingsDialog/Card/Body/KeyMessage")->GetComponent<ui::Text>()->text(),
            "W 已用于“前进”");
  // Escape cancels the wait; F5 cannot be bound.
  ASSERT_TRUE(Tap("KeyUse"));
  Key(SDL_SCANCODE_ESCAPE, true);
  Key(SDL_SCANCODE_ESCAPE, false);
  // Asked for directly, without a key row: the refusal belongs to the bindings themselves, and E
  // stays in place after both attempts.
  EXPECT_FALSE(KeyBindings::Rebind("Use", SDL_SCANCODE_F5));
  EXPECT_EQ(KeyBindings::KeysOf("Use"), std::vector<int>{SDL_SCANCODE_E});

  // The new key drives the jump in play, the old one nothing; a restart keeps it.
  Restart();
  Frames(1);
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  EXPECT_FALSE(input::VirtualInput::GetButton("Jump"));
  // Space is released before J goes down, so the button read next can come from J alone.
  Key(SDL_SCANCODE_SPACE, false);
  Key(SDL_SCANCODE_J, true);
  Frames(1);
  EXPECT_TRUE(input::VirtualInput::GetButton("Jump"));
  Key(SDL_SCANCODE_J, false);
  Open();
  EXPECT_EQ(KeyShown("Jump"), "J");
  ASSERT_TRUE(Tap("ResetKeysButton"));
  EXPECT_EQ(KeyShown("Jump"), "Space");
  // Resetting removes the stored key instead of writing Space into it, so the action counts as
  // never rebound.
  EXPECT_FALSE(PlayerPrefs::HasKey("KeyJump"));
}

}  // namespace
