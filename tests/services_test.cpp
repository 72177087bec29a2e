/*
 * Checks the game's facade for ads, store links and analytics against the services behind it: a
 * call goes in through the facade or the service, and the test reads back what was recorded. The
 * facade and the ad service are single instances that live on between tests, so tests compare with
 * a starting count, clear the request list, or remove their handlers before they return. Opened
 * addresses are caught by a replacement opener, and the analytics log goes to a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads/AdService.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/system/OpenUrl.h"
#include "services/Qor_GameManager.h"
#include "storage_fixture.h"

namespace {

using ads::AdRequest;
using ads::AdService;
using Qor_Plugin::Qor_GameManager;

// Captures opened addresses instead of starting a browser.
class CapturedUrls {
 public:
  // The installed function holds `this`, so it must not outlast the object; the destructor
  // replaces it for that reason. Returning true reports the address as opened.
  CapturedUrls() {
    sys::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~CapturedUrls() { sys::SetUrlOpener({}); }
  std::vector<std::string> opened;
};

// An earlier test may already have created the facade, so the first Instance() may add one view or
// none. The second must add none and return the same object.
TEST(Qor_GameManager, OneFacadeWithOneBannerView) {
  AdService& service = AdService::Instance();
  const std::size_t viewsBefore = service.bannerViews().size();
  Qor_GameManager& first = Qor_GameManager::Instance();
  const std::size_t viewsAfterFirst = service.bannerViews().size();
  Qor_GameManager& second = Qor_GameManager::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_LE(viewsAfterFirst - viewsBefore, 1u);  // Created here, or by an earlier test in this process.
  EXPECT_EQ(service.bannerViews().size(), viewsAfterFirst);
  EXPECT_NE(first.bannerView, 0);
}

// The 3 passed to showBanner is not used: the recorded placement is 0. ShowsBanner and HidesBanner
// must record the same requests as the other pair. A hide request carries -1 as its placement, and
// an interstitial carries view 0.
TEST(Qor_GameManager, BannerIsAlwaysPlacementZeroOfItsView) {
  AdService& service = AdService::Instance();
  Qor_GameManager& facade = Qor_GameManager::Instance();
  service.ClearRequests();
  facade.showBanner(3);
  EXPECT_TRUE(service.IsBannerVisible(facade.bannerView));
  facade.HideBanner();
  EXPECT_FALSE(service.IsBannerVisible(facade.bannerView));
  facade.ShowsBanner();
  facade.HidesBanner();
  facade.showInterstitial(2);
  const std::vector<AdRequest> expected = {
      {AdRequest::Kind::ShowBanner, 0, facade.bannerView},
      {AdRequest::Kind::HideBanner, -1, facade.bannerView},
      {AdRequest::Kind::ShowBanner, 0, facade.bannerView},
      {AdRequest::Kind::HideBanner, -1, facade.bannerView},
      {AdRequest::Kind::ShowInterstitial, 2, 0},
  };
  EXPECT_EQ(service.requests(), expected);
  EXPECT_EQ(service.interstitialShowing(), 2);
  // The service outlives this test, and an interstitial left showing would carry over into the
  // next one.
  service.CloseInterstitial();
  EXPECT_EQ(service.interstitialShowing(), std::nullopt);
}

TEST(Qor_GameManager, StoreLinksOpenTheServicesAddresses) {
  CapturedUrls urls;
  Qor_GameManager::Instance().showMoreFunURL();
  Qor_GameManager::Instance().showRateUsURL();
  // The expected values come from the service itself, so the test checks the order and the routing
  // and does not fix the addresses.
  EXPECT_EQ(urls.opened, (std::vector<std::string>{AdService::Instance().MoreGamesUrl(),
                                                   AdService::Instance().RateUsUrl()}));
}

class AnalyticsLog : public TempDataDirTest {};

TEST_F(AnalyticsLog, StartAndEndReportTheSameLabelAppendedToTheLog) {
  analytics::Analytics::Initialize();
  // Events recorded earlier in the process are dropped, so the counts and indexes below start from
  // this test's own calls.
  analytics::Analytics::ClearEvents();
  Qor_GameManager::Instance().AnalyticsEventStart("Splash");
  Qor_GameManager::Instance().AnalyticsEventEnd("Splash");
  const auto& events = analytics::Analytics::Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].status, analytics::Status::Start);
  EXPECT_EQ(events[1].status, analytics::Status::Complete);
  EXPECT_EQ(events[0].label, "Splash");
  EXPECT_EQ(events[1].label, "Splash");

  // A new session appends to the same log.
  analytics::Analytics::Initialize();
  Qor_GameManager::Instance().AnalyticsEventStart("Level 3 lost");
  std::ifstream file(PathOf("analytics.jsonl"));
  std::vector<storage::Json> lines;
  // Each line has to parse by itself, because the log holds one JSON object per event. Three lines
  // prove that the second Initialize did not truncate the file.
  for (std::string line; std::getline(file, line);) lines.push_back(storage::ParseJson(line).value());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], "start");
  EXPECT_EQ(lines[1]["status"], "complete");
  EXPECT_EQ(lines[2]["label"], "Level 3 lost");
  EXPECT_EQ(lines[0]["time"], events[0].time);
  // Just the length is compared, since the time itself varies: the format has a fixed width of 24
  // characters, milliseconds included.
  EXPECT_EQ(events[0].time.size(), std::string("2025-03-01T09:30:00.125Z").size());
}

// Both handlers run for the first video. The repeated completion and the early close add nothing,
// and the last video reaches just the handler still registered, which leaves 2 and 1.
TEST(AdService, RewardedVideoRewardsOncePerVideoWatchedToTheEnd) {
  AdService& service = AdService::Instance();
  int rewards = 0;
  int otherMenu = 0;
  const auto token = service.AddRewardedVideoCompletedHandler([&] { ++rewards; });
  const auto otherToken = service.AddRewardedVideoCompletedHandler([&] { ++otherMenu; });

  service.ShowRewardedVideo(0);
  service.ShowInterstitial(0);  // Dropped: the video is on screen.
  EXPECT_EQ(service.interstitialShowing(), std::nullopt);
  service.CompleteRewardedVideo();
  service.CompleteRewardedVideo();  // No video showing any more: nothing.
  service.ShowRewardedVideo(0);
  service.CloseRewardedVideoEarly();
  EXPECT_EQ(rewards, 1);

  service.RemoveRewardedVideoCompletedHandler(otherToken);  // That menu was unloaded.
  service.ShowRewardedVideo(0);
  service.CompleteRewardedVideo();
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(otherMenu, 1);
  // The handlers capture locals by reference, so they have to be gone from the shared service
  // before the test returns.
  service.RemoveRewardedVideoCompletedHandler(token);
}

// `token` is declared first so that the lambda can refer to it; its value arrives once
// registration returns. The service must cope with its handler list shrinking while it runs the
// handlers. The second video then finds no handler, so `calls` stays at 1.
TEST(AdService, AHandlerMayUnregisterItselfWhileRunning) {
  AdService& service = AdService::Instance();
  int calls = 0;
  AdService::HandlerToken token = 0;
  token = service.AddRewardedVideoCompletedHandler([&] {
    ++calls;
    service.RemoveRewardedVideoCompletedHandler(token);
  });
  for (int i = 0; i < 2; ++i) {
    service.ShowRewardedVideo(0);
    service.CompleteRewardedVideo();
  }
  EXPECT_EQ(calls, 1);
}

TEST(OpenURL, OnlyWebAddressesReachTheBrowser) {
  CapturedUrls urls;
  // The scheme is matched without regard to case, a host must follow it, and spaces and control
  // characters are refused wherever they stand. \x7f lies above the printable ASCII range, so a
  // test for codes below the space would miss it.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/more-games", true},
      {"HTTP://Example.com", true},
      {"hTTpS://example.com/a?b=c&d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/a b", false},
      {" https://example.com", false},
      {"https://example.com/\x7f", false},
  };
  for (const auto& [url, allowed] : cases) {
    engine::LogCapture log;
    EXPECT_EQ(sys::OpenURL(url), allowed) << url;
    // An accepted address and a refused one both leave exactly one line in the log.
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  EXPECT_EQ(urls.opened.size(), 3u);
}

}  // namespace
