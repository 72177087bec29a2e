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
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Quality.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"
#include "scenes/MainMenuArt.h"

namespace {

namespace drv = front_end::driver;
using input::KeyBindings;
using storage::PlayerPrefs;

class Settings : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    KeyBindings::ResetAll();
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
  }
  void TearDown() override {
    KeyBindings::CancelCapture();
    KeyBindings::ResetAll();
    input::VirtualInput::Reset();
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
    FrontEndTest::TearDown();
  }

  SettingsController& Open() {
    Load("MainMenu");
    EXPECT_TRUE(drv::Tap("MainMenu/SettingsButton"));
    Frames(1);
    return *Active().FindObjectOfType<SettingsController>();
  }
  static bool Tap(const std::string& name) { return drv::Tap("SettingsDialog/Card/Body/" + name); }
  static std::string KeyShown(const std::string& action) {
    return drv::Find("SettingsDialog/Card/Body/Key" + action + "/Label")->GetComponent<ui::Text>()->text();
  }
  // The game closes and starts again: the live state forgets everything, the store stays.
  void Restart() {
    engine::Engine::Reset();
    PlayerPrefs::Close();
    audio::AudioListener::volume = 1.0f;
    render::Quality::SetLevel(render::Quality::kDefaultLevel);
    window::Screen::Reset();
    KeyBindings::ResetAll();
    GameSettings::ApplyAtStart();
    GameSettings::ApplyDisplay();
  }
  static void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    input::HandleSdlEvent(e, false);
  }
};

TEST_F(Settings, EverySettingSurvivesARestartAndShowsItsState) {
  SettingsController& s = Open();
  s.soundVolume->SetValue(0.4f);
  s.musicVolume->SetValue(0.0f);
  s.sensitivity->SetValue(7.0f);
  s.gamepadSensitivity->SetValue(2.0f);
  s.fieldOfView->SetValue(85.0f);
  ASSERT_TRUE(Tap("Quality2"));
  ASSERT_TRUE(Tap("InvertYButton"));
  ASSERT_TRUE(Tap("VsyncButton"));
  ASSERT_TRUE(Tap("FullScreenButton"));
  // Applied live.
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 0.4f);
  EXPECT_EQ(render::Quality::GetLevel(), 5);
  EXPECT_FALSE(window::Screen::vsync());
  EXPECT_TRUE(window::Screen::fullScreen());
  ASSERT_TRUE(Tap("CloseButton"));
  EXPECT_FALSE(Active().FindObjectOfType<MainMenuManager>()->MusicOn) << "the menu's switch agrees";

  Restart();
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 0.4f);
  EXPECT_EQ(render::Quality::GetLevel(), 5);
  EXPECT_FALSE(window::Screen::vsync());
  EXPECT_TRUE(window::Screen::fullScreen());
  SettingsController& again = Open();
  MainMenuManager& menu = *Active().FindObjectOfType<MainMenuManager>();
  EXPECT_TRUE(menu.SoundOn);
  EXPECT_FALSE(menu.MusicOn);
  EXPECT_EQ(menu.BG_Music[0]->volume, 0.0f);
  EXPECT_FLOAT_EQ(again.soundVolume->value(), 0.4f);
  EXPECT_FLOAT_EQ(again.musicVolume->value(), 0.0f);
  EXPECT_FLOAT_EQ(again.sensitivity->value(), 7.0f);
  EXPECT_FLOAT_EQ(again.gamepadSensitivity->value(), 2.0f);
  EXPECT_FLOAT_EQ(again.fieldOfView->value(), 85.0f);
  EXPECT_EQ(again.invertY->sprite.texture, scenes::art::SwitchOn().texture);
  EXPECT_EQ(again.vsync->sprite.texture, scenes::art::SwitchOff().texture);
  EXPECT_EQ(again.fullScreen->sprite.texture, scenes::art::SwitchOn().texture);
  // The chosen quality is marked, and only it.
  EXPECT_EQ(again.qualityButtons[2]->color, again.qualityChosenColor);
  EXPECT_EQ(again.qualityButtons[0]->color, again.qualityColor);
  EXPECT_EQ(again.qualityButtons[1]->color, again.qualityColor);
}

TEST_F(Settings, TheSensitivitySliderCoversExactlyWhatARestartKeeps) {
  SettingsController& s = Open();
  EXPECT_FLOAT_EQ(s.sensitivity->minValue(), 3.0f) << "values below 3 are raised at every start";
  s.sensitivity->SetValue(1.5f);  // clamped by the slider to its lowest
  Restart();
  EXPECT_FLOAT_EQ(Open().sensitivity->value(), 3.0f);
  EXPECT_FLOAT_EQ(GameSettings::MouseSensitivity(), 3.0f);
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
  PlayerPrefs::SetInt("KeyReload", SDL_SCANCODE_W);  // taken by "Forward"
  engine::LogCapture log;
  Restart();
  EXPECT_FLOAT_EQ(audio::AudioListener::volume, 1.0f);
  EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 1.0f);
  EXPECT_EQ(render::Quality::GetLevel(), render::Quality::kDefaultLevel);
  EXPECT_FLOAT_EQ(GameSettings::FieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(GameSettings::GamepadSensitivity(), 3.0f);
  EXPECT_FLOAT_EQ(GameSettings::MouseSensitivity(), 3.0f);
  EXPECT_FALSE(GameSettings::InvertY());
  EXPECT_TRUE(window::Screen::vsync());
  EXPECT_EQ(KeyBindings::KeysOf("Jump"), std::vector<int>{SDL_SCANCODE_SPACE});
  EXPECT_EQ(KeyBindings::KeysOf("Reload"), std::vector<int>{SDL_SCANCODE_R});
  EXPECT_TRUE(log.ContainsPrefix("Setting KeyReload"));
  EXPECT_TRUE(log.ContainsPrefix("Setting QualityLevel"));
}

TEST_F(Settings, RebindingAKeyRefusesConflictsAndLasts) {
  Open();
  EXPECT_EQ(KeyShown("Jump"), "Space");
  ASSERT_TRUE(Tap("KeyJump"));
  EXPECT_EQ(KeyShown("Jump"), "…");
  Key(SDL_SCANCODE_J, true);
  Key(SDL_SCANCODE_J, false);
  EXPECT_EQ(KeyShown("Jump"), "J");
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
  EXPECT_FALSE(KeyBindings::Rebind("Use", SDL_SCANCODE_F5));
  EXPECT_EQ(KeyBindings::KeysOf("Use"), std::vector<int>{SDL_SCANCODE_E});

  // The new key drives the jump in play, the old one nothing; a restart keeps it.
  Restart();
  Frames(1);
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  EXPECT_FALSE(input::VirtualInput::GetButton("Jump"));
  Key(SDL_SCANCODE_SPACE, false);
  Key(SDL_SCANCODE_J, true);
  Frames(1);
  EXPECT_TRUE(input::VirtualInput::GetButton("Jump"));
  Key(SDL_SCANCODE_J, false);
  Open();
  EXPECT_EQ(KeyShown("Jump"), "J");
  ASSERT_TRUE(Tap("ResetKeysButton"));
  EXPECT_EQ(KeyShown("Jump"), "Space");
  EXPECT_FALSE(PlayerPrefs::HasKey("KeyJump"));
}

}  // namespace
