// The profile and the settings dialog of the main menu.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "front_end/FrontEndDriver.h"
#include "front_end/GameSettings.h"
#include "front_end/SettingsController.h"
#include "front_end/UserProfileController.h"
#include "frontend_fixture.h"
#include "platform/input/Input.h"
#include "platform/kit/FpsLook.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"

namespace drv = front_end::driver;
using storage::PlayerPrefs;

namespace {
// Click and Type send SDL events through the interface's own handler, so focus and hit testing
// take part; drv::Tap is used where only the button's effect matters.
class Profile : public FrontEndTest {
 protected:
  UserProfileController& Controller() { return *Active().FindObjectOfType<UserProfileController>(true); }
  // Find's result is used without a null check, so the menu has to be on show, with the dialog
  // closed, when the badge is read.
  static ui::Text& Badge() { return *drv::Find("MainMenu/ProfileButton/UserName")->GetComponent<ui::Text>(); }
  static std::string BadgeName() { return Badge().text(); }
  // The raw pointer serves for identity only: equal pointers mean the badge still carries the very
  // same picture.
  static const render::Texture* BadgeAvatar() {
    return drv::Find("MainMenu/ProfileButton/Avatar")->GetComponent<ui::Image>()->sprite.texture.get();
  }

  // The player's mouse: a press and a release at the centre of the element at `path`.
  static void Click(const std::string& path) {
    engine::GameObject* target = drv::Find(path);
    // A fatal assertion leaves only the function it stands in, so after a missing target the
    // calling test still runs on to its next line.
    ASSERT_NE(target, nullptr) << path;
    // The position is taken once, before the press, so both events land on the same point even if
    // the press changes the layout.
    const glm::vec2 at = target->GetComponent<ui::RectTransform>()->screenRect().center();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      ui::HandleSdlEvent(e);
    }
    // One frame runs after the release and none between press and release, so callers can check
    // the result straight away.
    Frames(1);
  }
  static void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text buffer has a fixed size. Copying one byte less than that leaves the last zero of
    // the cleared event in place, so the text stays terminated; longer input is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ui::HandleSdlEvent(e);
  }
};

constexpr const char* kBadge = "MainMenu/ProfileButton";
constexpr const char* kField = "ProfileDialog/Card/Body/NameField";
constexpr const char* kOk = "ProfileDialog/Card/Body/OkButton";
constexpr const char* kCancel = "ProfileDialog/Card/Body/CloseButton";
}  // namespace

TEST_F(Profile, FirstStartNamesThePlayerOnce) {
  Load("MainMenu");
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001");
  const int avatar = PlayerPrefs::GetInt("SelectedAvatar");
  // Only the range is checked, not a particular picture; the number is kept to show that the
  // second load leaves it alone.
  EXPECT_GE(avatar, 1);
  EXPECT_LE(avatar, 12);
  EXPECT_EQ(PlayerPrefs::GetInt("RandomCodenameAssigned"), 1);
  EXPECT_EQ(BadgeName(), "百步穿杨0001");
  // A different name is stored before the second load, so a repeated first-start naming would show
  // by overwriting it.
  PlayerPrefs::SetString("UserName", "老兵");
  Load("MainMenu");
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "老兵");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), avatar);
}

TEST_F(Profile, OkAfterANameEditKeepsTheAvatarAndCancelPutsTheNameBack) {
  Load("MainMenu");
  const int avatar = PlayerPrefs::GetInt("SelectedAvatar");
  const render::Texture* picture = BadgeAvatar();

  // Only the name changes: 确定 keeps the avatar the player already had.
  Click(kBadge);
  // The click gives the field the focus; the typed text then joins the end of the present name,
  // which is why the stored result is the old name plus 队长.
  Click(kField);
  Type("队长");
  Click(kOk);
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001队长");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), avatar);
  EXPECT_EQ(BadgeAvatar(), picture);

  // 取消 after typing and picking another picture leaves the profile as it was.
  const std::string badgeBefore = BadgeName();
  Click(kBadge);
  Click(kField);
  Type("X");
  Click("ProfileDialog/Card/Body/Avatar5");
  Click(kCancel);
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001队长");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), avatar);
  EXPECT_EQ(BadgeName(), badgeBefore);
  EXPECT_EQ(BadgeAvatar(), picture);
  // Opened once more to see that the field is filled from the stored name, without the X left from
  // the cancelled edit.
  Click(kBadge);
  EXPECT_EQ(drv::Find(kField)->GetComponent<ui::InputField>()->text(), "百步穿杨0001队长");

  // A picture chosen and confirmed is stored; so is an emptied name.
  Click("ProfileDialog/Card/Body/Avatar5");
  auto* field = drv::Find(kField)->GetComponent<ui::InputField>();
  field->SetText("");
  // The text is set from code, so the end of the edit is announced by hand before the name is
  // confirmed.
  field->onEndEdit.Invoke(field->text());
  Click(kOk);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedAvatar"), 5);
  EXPECT_EQ(BadgeAvatar(), scenes::art::Avatar(5).texture.get());
  // An empty name counts as the player's choice: neither the first-start name nor the previous one
  // comes back.
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "");
  EXPECT_EQ(BadgeName(), "");
}

TEST_F(Profile, TheBadgeShowsTheWholeNameOrEndsItWithAnEllipsis) {
  const std::string huge(5000, 'W');
  for (const std::string& name : std::vector<std::string>{
           "老兵", "百步穿杨0001", "钢铁战场的最后一名守卫者百步穿杨", "WWWWWWWWWWWWWWWW", huge}) {
    SCOPED_TRACE(name.substr(0, 40));
    // Marks the first start as done, otherwise loading the menu would replace the name under test
    // with the generated one.
    PlayerPrefs::SetInt("RandomCodenameAssigned", 1);
    PlayerPrefs::SetString("UserName", name);
    Load("MainMenu");
    const std::string shown = BadgeName();
    // The layout is worked out again from the badge's own rectangle, so the fit is measured in the
    // space the name really has.
    const ui::TextLayout layout = Badge().Layout(Badge().GetComponent<ui::RectTransform>()->placement());
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.lineCount, 1);
    // A name shown whole needs no more than the fit on one line checked above; the rest concerns
    // shortened names.
    if (shown == name) continue;
    const std::string ellipsis = "…";
    // Sizes are bytes, and the ellipsis takes three in UTF-8. This check keeps the unsigned
    // subtractions below from wrapping and rejects a badge made of the ellipsis alone.
    ASSERT_GT(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "the badge shows the name's beginning";
    // Three bytes are one Chinese character or three Latin letters, so at least that much of the
    // name must remain.
    EXPECT_GE(kept.size(), 3u) << "the cut keeps what fits";
  }
}

TEST_F(Profile, CoinBadgesFitATenDigitBalance) {
  PlayerPrefs::SetInt("TotalCoins", 2147483647);
  Load("MainMenu");
  drv::Tap("MainMenu/StoreButton");
  Frames(1);
  int badges = 0;
  // Badges are found by the number they show, not by path. The count at the end keeps the test
  // from passing when no text matched and nothing was measured.
  for (ui::Text* text : Active().FindObjectsOfType<ui::Text>(true)) {
    if (text->text() != "2147483647") continue;
    ++badges;
    const ui::TextLayout layout = text->Layout(text->GetComponent<ui::RectTransform>()->placement());
    EXPECT_TRUE(layout.fits) << text->gameObject().name();
    EXPECT_EQ(layout.lineCount, 1) << text->gameObject().name();
  }
  EXPECT_GE(badges, 2) << "the menu's and the store's badge";
}

TEST_F(Profile, AvatarWithoutAPictureIsIgnored) {
  PlayerPrefs::SetInt("RandomCodenameAssigned", 1);
  // Outside the pictures 1 to 12 that a first start can choose, yet the badge must still end up
  // with a texture.
  PlayerPrefs::SetInt("SelectedAvatar", 999);
  Load("MainMenu");
  EXPECT_NE(drv::Find("MainMenu/ProfileButton/Avatar")->GetComponent<ui::Image>()->sprite.texture, nullptr);
  Controller().AvatarSelection(-4);
  EXPECT_EQ(Controller().SelectedAvatar, 0);
}

// One rule for a stored mouse sensitivity: kept when in range, brought to the nearer end when
// not, the default when it is no number; the settings show it and write nothing of their own.
TEST_F(Profile, SettingsShowTheStoredSensitivityByOneRule) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float stored;
    bool present;
    float read;
  };
  // The cases give the range 0.1 to 10 and the default 3: 0.05 rises to 0.1, 1e9 drops to 10, 2.5
  // and 4.2 pass unchanged, and a missing or NaN value reads as 3. In the first case the stored
  // number is not used.
  for (const Case c : {Case{0.0f, false, 3.0f}, Case{0.05f, true, 0.1f}, Case{2.5f, true, 2.5f},
                       Case{4.2f, true, 4.2f}, Case{1e9f, true, 10.0f}, Case{nan, true, 3.0f}}) {
    SCOPED_TRACE(c.stored);
    // Each case leaves its value behind, so the key is removed first; the case without a stored
    // value depends on it.
    PlayerPrefs::DeleteKey("SensitivityAmount");
    if (c.present) PlayerPrefs::SetFloat("SensitivityAmount", c.stored);
    if (std::isnan(c.stored)) PlayerPrefs::SetString("SensitivityAmount", "NaN");  // a damaged value
    Load("MainMenu");
    drv::Tap("MainMenu/SettingsButton");
    Frames(1);
    EXPECT_FLOAT_EQ(GameSettings::MouseSensitivity(), c.read);
    // The slider holds a position from 0 to 1, not the sensitivity, so the expected value goes
    // through the same conversion.
    EXPECT_NEAR(Active().FindObjectOfType<SettingsController>()->sensitivity->value(),
                SettingsController::SensitivityPosition(c.read), 1e-5f);
    EXPECT_EQ(PlayerPrefs::HasKey("SensitivityAmount"), c.present) << "opening the settings stores nothing";
  }
}

TEST_F(Profile, SliderDrivesTheLookAndTheSoundSwitchDecidesByTheVolume) {
  Load("MainMenu");
  drv::Tap("MainMenu/SettingsButton");
  Frames(1);
  SettingsController& settings = *Active().FindObjectOfType<SettingsController>();
  kit::FpsLook& look = *Active().CreateObject("Look")->AddComponent<kit::FpsLook>();
  settings.SensitivityController = &look;
  // The position grows with the logarithm of the sensitivity: 6.5 is 65 times the lowest 0.1,
  // which puts the slider at about 0.91. The look and the store must both receive 6.5, not that
  // position.
  settings.sensitivity->SetValue(SettingsController::SensitivityPosition(6.5f));
  EXPECT_NEAR(look.sensitivity, 6.5f, 1e-4f);
  EXPECT_NEAR(PlayerPrefs::GetFloat("SensitivityAmount"), 6.5f, 1e-4f);
  // The controller holds a plain pointer to the look made for this test, so it is taken away again
  // once the slider has been checked.
  settings.SensitivityController = nullptr;
  // Set behind the dialog's back: at half volume the tap goes up to full, not down to silence, and
  // only the next tap, from full, mutes.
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
  // A frame with the button released lets the second press count as a new one rather than as the
  // first still held.
  Frames(1);
  input::Input::PressButton("Full Screen");
  Frames(1);
  EXPECT_FALSE(window::Screen::fullScreen());
  EXPECT_EQ(window::Screen::width(), 1280);
  EXPECT_EQ(window::Screen::height(), 720);
  // The second press is never released above, so the input is cleared to keep the button from
  // staying held in later tests.
  input::Input::Reset();
}
