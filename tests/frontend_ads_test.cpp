// The test advertising network on screen: banner, interstitial countdown, rewarded video.
#include <gtest/gtest.h>

#include "front_end/FrontEndDriver.h"
#include "frontend_fixture.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/Button.h"

namespace drv = front_end::driver;

namespace {
class AdScreens : public FrontEndTest {
 protected:
  // Needs an active scene that holds an AdOverlay, because the lookup result is dereferenced
  // unchecked.
  ads::AdOverlay& Overlay() { return *Active().FindObjectOfType<ads::AdOverlay>(); }
};
}  // namespace

TEST_F(AdScreens, BannerShowsInTheMenuMarkedAsATest) {
  Load("MainMenu");
  Frames(1);
  EXPECT_NE(drv::Find("AdOverlay/TestBanner"), nullptr);
}

TEST_F(AdScreens, InterstitialClosesOnlyAfterItsCountdown) {
  Load("MainMenu");
  drv::Tap("MainMenu/ExitButton");
  Frames(1);
  ASSERT_NE(drv::Find("AdOverlay/TestInterstitial"), nullptr);
  EXPECT_EQ(drv::Find("AdOverlay/TestBanner"), nullptr) << "a full-screen ad covers the banner";
  EXPECT_FALSE(drv::CloseInterstitial());
  // The delay is in seconds and a second is 60 frames; the cast drops any fraction, so two extra
  // frames carry the count past the end.
  Frames(static_cast<int>(Overlay().interstitialCloseDelay * 60) + 2);
  EXPECT_TRUE(drv::CloseInterstitial());
  EXPECT_FALSE(ads::AdService::Instance().interstitialShowing());
  // The service reports the close at once, while the overlay gets a frame before its panel is
  // looked for.
  Frames(1);
  EXPECT_EQ(drv::Find("AdOverlay/TestInterstitial"), nullptr);
}

TEST_F(AdScreens, RewardedVideoPaysOnceAtItsEndAndNothingWhenClosedEarly) {
  Load("MainMenu");
  drv::Tap("MainMenu/FreeCoinsButton");
  Frames(60);
  ASSERT_NE(drv::Find("AdOverlay/TestRewardedVideo"), nullptr);
  ASSERT_TRUE(drv::Tap("AdOverlay/TestRewardedVideo/CloseButton"));
  // Ten more seconds give a late payment time to show up after the early close.
  Frames(600);
  EXPECT_EQ(Coins(), 0);
  drv::Tap("MainMenu/FreeCoinsButton");
  Frames(static_cast<int>(Overlay().rewardedVideoLength * 60) + 5);
  EXPECT_EQ(Coins(), 300);
  EXPECT_FALSE(ads::AdService::Instance().rewardedVideoShowing());
  // The total has to stay at 300 rather than grow again with further frames.
  Frames(600);
  EXPECT_EQ(Coins(), 300);
}
