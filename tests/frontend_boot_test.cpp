// From launch to the main menu: consent, splash, loading screen; and the reset screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "front_end/ConsentScript.h"
#include "front_end/FrontEndDriver.h"
#include "front_end/LoadingMainMenu.h"
#include "front_end/StartNextScene.h"
#include "frontend_fixture.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Image.h"
#include "progress/SaveLoad.h"

namespace drv = front_end::driver;
using storage::PlayerPrefs;

namespace {
class Boot : public FrontEndTest {
 protected:
  // Returned by value, so later scene loads don't change the list a test is searching.
  static std::vector<std::string> History() { return engine::SceneManager::loadHistory(); }
};
}  // namespace

TEST_F(Boot, FirstRunAsksAfterTheServicesStartAndAcceptingIsRemembered) {
  // Load has already run the first frame, so the checks below see started services and a dialog
  // that nobody has answered.
  Load("Consent");
  EXPECT_TRUE(ads::AdService::Instance().initialized());
  EXPECT_TRUE(analytics::Analytics::IsInitialized());
  EXPECT_FALSE(ads::AdService::Instance().consent()) << "no consent has been given yet";
  ASSERT_NE(drv::Find("Consent/Dialog"), nullptr);
  Frames(30);
  EXPECT_EQ(Active().name(), "Consent") << "waits for the answer";
  ASSERT_TRUE(drv::AnswerConsent(true));
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
  EXPECT_TRUE(ads::AdService::Instance().consent());
  EXPECT_TRUE(RunUntilScene("Splash", 2));
  // The next launch passes straight through.
  Load("Consent");
  // A limit of 1 looks only at the scene active now, so the change must have happened in the
  // single frame Load ran, with no stop for the dialog.
  EXPECT_TRUE(RunUntilScene("Splash", 1));
}

TEST_F(Boot, DecliningGoesOnAndAsksAgainNextLaunch) {
  Load("Consent");
  ASSERT_TRUE(drv::AnswerConsent(false));
  // Declining writes no key at all, which is why the next launch looks like a first run and asks
  // again.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
  EXPECT_TRUE(RunUntilScene("Splash", 2));
  Load("Consent");
  EXPECT_NE(drv::Find("Consent/Dialog"), nullptr);
}

TEST_F(Boot, LinksOpenOnlyWebAddresses) {
  Load("Consent");
  ASSERT_TRUE(drv::Tap("Consent/Dialog/Card/Body/PrivacyPolicyLink"));
  ASSERT_TRUE(drv::Tap("Consent/Dialog/Card/Body/TermsLink"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[0].starts_with("https://") && opened[0].ends_with("/privacy-policy.htm")) << opened[0];
  EXPECT_TRUE(opened[1].starts_with("https://") && opened[1].ends_with("/terms-of-use.htm")) << opened[1];
  EXPECT_NE(drv::Find("Consent/Dialog"), nullptr) << "the dialog stays open";
  EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));

  ConsentScript& consent = *Active().FindObjectOfType<ConsentScript>();
  // With this account setPrivayandTermsLink leaves both links as they are, so the values set below
  // reach the two open calls unchanged.
  consent.account = Publisher::Dravenly;
  consent.PrivacyPolicyLink = "javascript:alert(1)";
  consent.TermConditionsLink = "";
  consent.setPrivayandTermsLink();
  EXPECT_EQ(consent.PrivacyPolicyLink, "javascript:alert(1)") << "Dravenly keeps the scene's links";
  consent.openPrivacyPolicy();
  consent.openTermPolicy();
  EXPECT_EQ(opened.size(), 2u) << "neither reaches the browser";
}

TEST_F(Boot, SplashWaitsItsTimeThenLoadsTheNextPosition) {
  // The event list outlives a single test, so it is emptied before exactly one event is expected.
  analytics::Analytics::ClearEvents();
  Load("Splash");
  ASSERT_EQ(analytics::Analytics::Events().size(), 1u);
  EXPECT_EQ(analytics::Analytics::Events()[0].label, "Splash");
  // The splash must still be up after 301 frames, Load's one and these 300, and must be gone by
  // frame 370, since the limit of 70 below runs at most 69 more.
  Frames(5 * 60);
  EXPECT_EQ(Active().name(), "Splash");
  EXPECT_TRUE(RunUntilScene("Loading", 70));
  // With no wait it goes on at the next frame.
  engine::SceneManager::LoadImmediately("Quick", [](engine::Scene& s) {
    auto* splash = s.CreateObject("Splash")->AddComponent<StartNextScene>();
    splash->mPlaySceneInSeconds = 0.0f;
    // 3 is the place of MainMenu in the fixture's scene list, counted from 0.
    splash->mNextScene = 3;
  });
  EXPECT_TRUE(RunUntilScene("MainMenu", 3));
}

TEST_F(Boot, LoadingBarFollowsTheLoadAndAMissingBarIsLogged) {
  Load("Loading");
  auto* bar = drv::Find("LoadingCanvas/LoadingFiller")->GetComponent<ui::Image>();
  std::vector<float> fills;
  // The scene's name is tested before each read because the bar goes away with its scene; the cap
  // of 20 ends the loop if the load never finishes.
  while (Active().name() == "Loading" && fills.size() < 20) {
    fills.push_back(bar->fillAmount());
    Frames(1);
  }
  EXPECT_EQ(Active().name(), "MainMenu");
  // Equal neighbours count as sorted, so the bar may pause but not move back. A bar stuck at zero
  // would pass this too, hence the check on the last sample.
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_GT(fills.back(), 0.0f);
  engine::LogCapture log;
  engine::SceneManager::LoadImmediately(
      "NoBar", [](engine::Scene& s) { s.CreateObject("L")->AddComponent<LoadingMainMenu>(); });
  Frames(2);
  EXPECT_TRUE(log.Contains("Async not loaded!"));
}

TEST_F(Boot, LaunchRunsConsentSplashLoadingThenMainMenu) {
  Load("Consent");
  drv::AnswerConsent(true);
  // Eight seconds of frames cover the splash's wait of more than five seconds and the loading
  // screen after it.
  ASSERT_TRUE(RunUntilScene("MainMenu", 60 * 8));
  const std::vector<std::string> history = History();
  // The history may hold earlier loads, so the search runs from the end to the latest Consent.
  // base() of a reverse iterator points one past the element found, and the minus one steps back
  // onto it. This needs a Consent in the list, which the Load above provides.
  const auto launch = std::find(history.rbegin(), history.rend(), "Consent").base() - 1;
  const std::vector<std::string> order(launch, history.end());
  EXPECT_EQ(order, (std::vector<std::string>{"Consent", "Splash", "Loading", "MainMenu"}));
}

TEST_F(Boot, ResetErasesEveryKeyAndTheSaveFile) {
  Load("Consent");
  drv::AnswerConsent(true);
  PlayerPrefs::SetInt("TotalCoins", 900);
  SaveData::Instance->Level = 40;
  SaveLoad::SaveProgress();
  Load("MainMenu");
  // The file must exist first, or its absence after the reset would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(PathOf("SavedGame.json")));
  Load("Reset");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon1"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UserName"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("SavedGame.json")));
  // The copy in memory has to go back too, or the next save would write level 40 out again.
  EXPECT_EQ(SaveData::Instance->Level, 1);
  Load("Consent");
  EXPECT_NE(drv::Find("Consent/Dialog"), nullptr);
}
