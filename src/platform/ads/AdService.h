#pragma once
// The advertising service: a local test network that serves banners, interstitials and rewarded
// videos by placement index. The on-screen layer reads what is showing and reports closes and
// completions back through the operations at the end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

/// A banner view; 0 is never a valid view.
using BannerViewHandle = int;

struct AdRequest {
  enum class Kind {
    Initialize,
    CreateBannerView,
    ShowBanner,
    HideBanner,
    ShowInterstitial,
    ShowRewardedVideo
  };
  Kind kind;
  int placement = -1;               ///< placement index, where the request has one
  BannerViewHandle bannerView = 0;  ///< banner view, where the request has one
  bool operator==(const AdRequest&) const = default;
};

struct BannerView {
  BannerViewHandle handle = 0;
  bool visible = false;
  int placement = -1;  ///< placement shown last, -1 before the first show
};

/// Main thread only; requests never block, and those the network cannot serve are dropped with a
/// log line.
class AdService {
 public:
  using Handler = std::function<void()>;
  /// Identifies one registered handler; 0 is never a valid token.
  using HandlerToken = int;

  static AdService& Instance();

  void Initialize(bool consent);
  bool initialized() const { return initialized_; }
  bool consent() const { return consent_; }

  /// A new banner view with the default size and position (bottom centre), hidden.
  BannerViewHandle CreateBannerView();
  void ShowBanner(int placement, BannerViewHandle view);
  void HideBanner(BannerViewHandle view);
  bool IsBannerVisible(BannerViewHandle view) const;

  /// Ignored while another full-screen ad is showing.
  void ShowInterstitial(int placement);
  void ShowRewardedVideo(int placement);

  /// `handler` runs once for every rewarded video watched to the end, until it is removed.
  HandlerToken AddRewardedVideoCompletedHandler(Handler handler);
  void RemoveRewardedVideoCompletedHandler(HandlerToken token);

  /// The store addresses of the network's more-games and rate-us pages.
  const std::string& MoreGamesUrl() const { return moreGamesUrl_; }
  const std::string& RateUsUrl() const { return rateUsUrl_; }
  void SetMoreGamesUrl(std::string url) { moreGamesUrl_ = std::move(url); }
  void SetRateUsUrl(std::string url) { rateUsUrl_ = std::move(url); }

  // What the on-screen layer shows now, and what it reports back.
  const std::vector<BannerView>& bannerViews() const { return bannerViews_; }
  std::optional<int> interstitialShowing() const { return interstitial_; }
  std::optional<int> rewardedVideoShowing() const { return rewardedVideo_; }
  void CloseInterstitial();
  /// The video was watched to the end: closes it and runs every registered handler once.
  void CompleteRewardedVideo();
  /// The player closed the video before its end: closes it and rewards nothing.
  void CloseRewardedVideoEarly();

  /// Every request in the order it was made (tests read it).
  const std::vector<AdRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  AdService() = default;
  const BannerView* Find(BannerViewHandle view) const;
  BannerView* Find(BannerViewHandle view);
  bool FullScreenShowing() const { return interstitial_ || rewardedVideo_; }

  bool initialized_ = false;
  bool consent_ = false;
  std::string moreGamesUrl_ = "https://example.com/more-games";
  std::string rateUsUrl_ = "https://example.com/rate-us";
  std::vector<BannerView> bannerViews_;
  std::optional<int> interstitial_;
  std::optional<int> rewardedVideo_;
  std::vector<std::pair<HandlerToken, Handler>> handlers_;
  HandlerToken lastToken_ = 0;
  std::vector<AdRequest> requests_;
};

}  // namespace ads
