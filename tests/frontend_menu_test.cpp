// The main menu: its first start, the panel flow, the switches, the exit dialog and the
// free-coins video.
#include <gtest/gtest.h>

#include "front_end/FrontEndDriver.h"
#include "front_end/MainMenuManager.h"
#include "frontend_fixture.h"
#include "platform/ads/AdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Quality.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuArt.h"

namespace drv = front_end::driver;
using storage::PlayerPrefs;

namespace {

// Menu() searches the active scene on each call, so the reload test calls it again after its
// second Load instead of reading through the mm it took before.
class MainMenu : public FrontEndTest {
 protected:
  MainMenuManager& Menu() { return *Active().FindObjectOfType<MainMenuManager>(true); }
  static std::string MenuCoinText() {
    return drv::Find("MainMenu/Coins/Amount")->GetComponent<ui::Text>()->text();
  }
};

}  // namespace

TEST_F(MainMenu, FirstStartOwnsWeaponsOneAndSevenAndUnfreezesTime) {
  engine::Time::timeScale = 0.0f;  // left by a paused level
  Load("MainMenu");
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon1"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon7"), 1);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(drv::ForcedOfferOpen());
  EXPECT_NE(drv::Find("MainMenu"), nullptr);
  // Find gives null for a panel that is not on show; the same names turn non-null in the later
  // tests once their buttons are tapped.
  for (const char* hidden : {"LevelSelection", "ProfileDialog", "SettingsDialog", "ExitDialogue", "Store"})
    EXPECT_EQ(drv::Find(hidden), nullptr) << hidden;
  EXPECT_TRUE(ads::AdService::Instance().IsBannerVisible(Menu().bannerView));
}

TEST_F(MainMenu, PanelsFollowTheButtons) {
  Load("MainMenu");
  ASSERT_TRUE(drv::Tap("MainMenu/StoreButton"));
  EXPECT_NE(drv::Find("Store"), nullptr);
  EXPECT_EQ(drv::Find("MainMenu_Canvas"), nullptr);
  // The profile opens over the menu canvas, even from the store.
  Menu().OpenProfile();
  EXPECT_NE(drv::Find("ProfileDialog"), nullptr);
  EXPECT_EQ(drv::Find("Store"), nullptr);
  ASSERT_TRUE(drv::Tap("ProfileDialog/Card/Body/CloseButton"));
  EXPECT_NE(drv::Find("MainMenu"), nullptr);
  ASSERT_TRUE(drv::Tap("MainMenu/SettingsButton"));
  EXPECT_EQ(drv::Find("MainMenu"), nullptr);
  ASSERT_TRUE(drv::Tap("SettingsDialog/Card/Body/CloseButton"));
  ASSERT_TRUE(drv::Tap("MainMenu/PlayButton"));
  EXPECT_NE(drv::Find("LevelSelection"), nullptr);
  ASSERT_TRUE(drv::Tap("LevelSelection/BackButton"));
  EXPECT_NE(drv::Find("MainMenu"), nullptr);
}

TEST_F(MainMenu, SwitchesToggleAndReturnAndAReloadedMenuShowsTheLoudnessHeard) {
  Load("MainMenu");
  MainMenuManager& mm = Menu();
  ASSERT_TRUE(drv::Tap("MainMenu/Switches/SoundButton"));
  EXPECT_EQ(audio::AudioListener::volume, 0.0f);
  // Pictures are compared by texture object, not by pixels, so SwitchOff() has to hand out the
  // same texture the menu put on its button.
  EXPECT_EQ(mm.Sound->sprite.texture, scenes::art::SwitchOff().texture);
  drv::Tap("MainMenu/Switches/MusicButton");
  EXPECT_EQ(mm.BG_Music[0]->volume, 0.0f);
  // The music goes back to full while the sound stays off, so the reload below starts with just
  // the listener muted.
  drv::Tap("MainMenu/Switches/MusicButton");
  EXPECT_EQ(mm.BG_Music[0]->volume, 1.0f);
  Load("MainMenu");
  EXPECT_FALSE(Menu().SoundOn) << "the switch shows the muted listener";
  EXPECT_EQ(Menu().Sound->sprite.texture, scenes::art::SwitchOff().texture);
  EXPECT_EQ(audio::AudioListener::volume, 0.0f) << "the listener keeps its last volume";
  // This tap tells which state the reloaded switch really holds: had it taken the sound for on,
  // the tap would mute again and leave 0.
  drv::Tap("MainMenu/Switches/SoundButton");
  EXPECT_EQ(audio::AudioListener::volume, 1.0f);
  drv::Tap("MainMenu/Switches/QualityButton0");
  // Button numbers are not quality levels: button 0 selects level 1.
  EXPECT_EQ(render::Quality::GetLevel(), 1);
}

TEST_F(MainMenu, ExitAsksForTheInterstitialWhenTheDialogOpens) {
  Load("MainMenu");
  ASSERT_TRUE(drv::Tap("MainMenu/ExitButton"));
  // The advert comes up with the dialog, before either answer, and opening the dialog alone must
  // not request the quit.
  EXPECT_TRUE(ads::AdService::Instance().interstitialShowing());
  EXPECT_FALSE(engine::Application::quitRequested());
  // The interstitial is still showing here, so it is closed before the dialog's button is tapped.
  CloseAds();
  ASSERT_TRUE(drv::Tap("ExitDialogue/Card/Body/NoButton"));
  EXPECT_EQ(drv::Find("ExitDialogue"), nullptr);
  drv::Tap("MainMenu/ExitButton");
  CloseAds();
  ASSERT_TRUE(drv::Tap("ExitDialogue/Card/Body/YesButton"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenu, EachWatchedVideoPays300OnceToTheMenuOnScreen) {
  PlayerPrefs::SetInt("TotalCoins", 100);
  Load("MainMenu");
  Load("MainMenu");  // the first menu's registration must not pay any more
  for (int video = 1; video <= 2; ++video) {
    ASSERT_TRUE(drv::Tap("MainMenu/FreeCoinsButton"));
    ads::AdService::Instance().CompleteRewardedVideo();
    // From 100 coins the first video gives 400 and the second 700. If the first menu still
    // listened too, the first video alone would already give 700.
    EXPECT_EQ(Coins(), 100 + 300 * video);
    EXPECT_EQ(MenuCoinText(), std::to_string(Coins()));
  }
  // Closed early: nothing.
  drv::Tap("MainMenu/FreeCoinsButton");
  ads::AdService::Instance().CloseRewardedVideoEarly();
  // Still the 700 left by the two paid videos.
  EXPECT_EQ(Coins(), 700);
  // A rich balance saturates instead of wrapping round.
  PlayerPrefs::SetInt("TotalCoins", 2147483600);
  // Calls the reward handler directly, without a video: 2147483600 + 300 is 253 above the largest
  // int, so the balance has to stop at 2147483647.
  Menu().OnSuccessVideoShown();
  EXPECT_EQ(Coins(), 2147483647);
}
