// The profile and the settings dialog of the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "front_end/FrontEndDriver.h"
#include "front_end/SettingsController.h"
#include "front_end/UserProfileController.h"
#include "frontend_fixture.h"
#include "platform/input/Input.h"
#include "platform/kit/FpsLook.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"

namespace drv = front_end::driver;
using storage::PlayerPrefs;

namespace {
class Profile : public FrontEndTest {
 protected:
  UserProfileController& Controller() { return *Active().FindObjectOfType<UserProfileController>(true); }
  static std::string BadgeName() {
    return drv::Find("MainMenu/ProfileButton/UserName")->GetComponent<ui::Text>()->text();
  }
};
}  // namespace

TEST_F(Profile, FirstStartNamesThePlayerOnce) {
  Load("MainMenu");
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001");
  const int avatar = PlayerPrefs::GetInt("SelectedAvatar");
  EXPECT_GE(avatar, 1);
  EXPECT_LE(avatar, 12);
  EXPECT_EQ(PlayerPrefs::GetInt("RandomCodenameAssigned"), 1);
  EXPECT_EQ(BadgeName(), "百步穿杨0001");
  PlayerPrefs::SetString("UserName", "老兵");
  Load("MainMenu");
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "老兵");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), avatar);
}

TEST_F(Profile, OkWithoutAChoiceStoresAvatarZeroAndAnEmptyNameIsKept) {
  Load("MainMenu");
  ASSERT_TRUE(drv::Tap("MainMenu/ProfileButton"));
  auto* field = drv::Find("ProfileDialog/Card/Body/NameField")->GetComponent<ui::InputField>();
  EXPECT_EQ(field->text(), "百步穿杨0001") << "the field opens on the stored name";
  field->SetText("");
  field->onEndEdit.Invoke(field->text());
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "");
  ASSERT_TRUE(drv::Tap("ProfileDialog/Card/Body/OkButton"));
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), 0);
  EXPECT_EQ(BadgeName(), "");
  drv::Tap("MainMenu/ProfileButton");
  drv::Tap("ProfileDialog/Card/Body/Avatar5");
  drv::Tap("ProfileDialog/Card/Body/OkButton");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), 5);
  EXPECT_EQ(drv::Find("MainMenu/ProfileButton/Avatar")->GetComponent<ui::Image>()->sprite.texture,
            scenes::art::Avatar(5).texture);
}

TEST_F(Profile, AvatarWithoutAPictureIsIgnored) {
  PlayerPrefs::SetInt("RandomCodenameAssigned", 1);
  PlayerPrefs::SetInt("SelectedAvatar", 999);
  Load("MainMenu");
  EXPECT_NE(drv::Find("MainMenu/ProfileButton/Avatar")->GetComponent<ui::Image>()->sprite.texture, nullptr);
  Controller().AvatarSelection(-4);
  EXPECT_EQ(Controller().SelectedAvatar, 0);
}

TEST_F(Profile, SettingsRaiseTheStoredSensitivityToThree) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float stored;
    bool present;
    float after;
  };
  for (const Case c : {Case{0.0f, false, 3.0f}, Case{2.5f, true, 3.0f}, Case{3.0f, true, 3.0f},
                       Case{4.2f, true, 4.2f}, Case{nan, true, 3.0f}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::DeleteKey("SensitivityAmount");
    if (c.present) PlayerPrefs::SetFloat("SensitivityAmount", c.stored);
    if (std::isnan(c.stored)) PlayerPrefs::SetString("SensitivityAmount", "NaN");  // a damaged value
    Load("MainMenu");
    drv::Tap("MainMenu/SettingsButton");
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityAmount"), c.after);
    EXPECT_FLOAT_EQ(Active().FindObjectOfType<SettingsController>()->sensitivity->value(), c.after);
  }
}

TEST_F(Profile, SliderDrivesTheLookAndTheSoundSwitchDecidesByTheVolume) {
  Load("MainMenu");
  drv::Tap("MainMenu/SettingsButton");
  Frames(1);
  SettingsController& settings = *Active().FindObjectOfType<SettingsController>();
  kit::FpsLook look;
  settings.SensitivityController = &look;
  settings.sensitivity->SetValue(6.5f);
  EXPECT_FLOAT_EQ(look.sensitivity, 6.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityAmount"), 6.5f);
  settings.SensitivityController = nullptr;
  audio::AudioListener::volume = 0.5f;
  ASSERT_TRUE(drv::Tap("SettingsDialog/Card/Body/SoundButton"));
  EXPECT_EQ(audio::AudioListener::volume, 1.0f);
  EXPECT_EQ(settings.Sound->sprite.texture, scenes::art::SwitchOn().texture);
  drv::Tap("SettingsDialog/Card/Body/SoundButton");
  EXPECT_EQ(audio::AudioListener::volume, 0.0f);
  EXPECT_EQ(settings.Sound->sprite.texture, scenes::art::SwitchOff().texture);
}

TEST_F(Profile, FullScreenShortcutSwitchesBothWays) {
  Load("MainMenu");
  input::Input::PressButton("Jump");
  Frames(1);
  EXPECT_FALSE(window::Screen::fullScreen()) << "other keys do nothing";
  input::Input::PressButton("Full Screen");
  Frames(1);
  input::Input::ReleaseButton("Full Screen");
  const window::Resolution display = window::Screen::currentResolution();
  EXPECT_TRUE(window::Screen::fullScreen());
  EXPECT_EQ(window::Screen::width(), display.width);
  EXPECT_EQ(window::Screen::height(), display.height);
  Frames(1);
  input::Input::PressButton("Full Screen");
  Frames(1);
  EXPECT_FALSE(window::Screen::fullScreen());
  EXPECT_EQ(window::Screen::width(), 1280);
  EXPECT_EQ(window::Screen::height(), 720);
  input::Input::Reset();
}
