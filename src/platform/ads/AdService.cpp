/*
 * Keeps the state of the local ad network: the banner views, the one full-screen ad that may be
 * showing, and the reward handlers. Callers make requests, which are logged in requests_ even when
 * they are then dropped, and the on-screen layer polls the result. Closing or completing an ad
 * comes back from that layer, and only completing a rewarded video runs the handlers.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Debug.h"

namespace ads {

AdService& AdService::Instance() {
  static AdService service;
  return service;
}

void AdService::Initialize(bool consent) {
  requests_.push_back({AdRequest::Kind::Initialize});
  initialized_ = true;
  consent_ = consent;
}

BannerViewHandle AdService::CreateBannerView() {
  // The first view gets 1, which keeps 0 free to mean no view.
  const BannerViewHandle handle = static_cast<BannerViewHandle>(bannerViews_.size()) + 1;
  bannerViews_.push_back({handle});
  requests_.push_back({AdRequest::Kind::CreateBannerView, -1, handle});
  return handle;
}

// Views are never destroyed, so a handle is its position in the list plus one.
const BannerView* AdService::Find(BannerViewHandle view) const {
  // The lower bound is tested first, so a negative handle never reaches the unsigned cast. With
  // two views, 1 and 2 are found, while 0 and 3 give null. The pointer lasts only until
  // CreateBannerView grows the list.
  const bool known = view >= 1 && static_cast<std::size_t>(view) <= bannerViews_.size();
  return known ? &bannerViews_[static_cast<std::size_t>(view) - 1] : nullptr;
}

BannerView* AdService::Find(BannerViewHandle view) {
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<BannerView*>(std::as_const(*this).Find(view));
}

void AdService::ShowBanner(int placement, BannerViewHandle view) {
  requests_.push_back({AdRequest::Kind::ShowBanner, placement, view});
  BannerView* banner = Find(view);
  if (banner == nullptr) {
    engine::Debug::Log("ads: no banner view " + std::to_string(view) + "; banner request dropped");
    return;
  }
  banner->visible = true;
  banner->placement = placement;
}

void AdService::HideBanner(BannerViewHandle view) {
  requests_.push_back({AdRequest::Kind::HideBanner, -1, view});
  // Hiding an unknown view is ignored without a log line, and a known one keeps its last
  // placement.
  if (BannerView* banner = Find(view)) banner->visible = false;
}

bool AdService::IsBannerVisible(BannerViewHandle view) const {
  const BannerView* banner = Find(view);
  return banner != nullptr && banner->visible;
}

void AdService::ShowInterstitial(int placement) {
  requests_.push_back({AdRequest::Kind::ShowInterstitial, placement});
  // Either kind blocks both, which is what keeps interstitial_ and rewardedVideo_ from being set
  // together.
  if (FullScreenShowing()) {
    engine::Debug::Log("ads: a full-screen ad is already showing; interstitial request dropped");
    return;
  }
  interstitial_ = placement;
}

void AdService::ShowRewardedVideo(int placement) {
  requests_.push_back({AdRequest::Kind::ShowRewardedVideo, placement});
  if (FullScreenShowing()) {
    engine::Debug::Log("ads: a full-screen ad is already showing; rewarded video request dropped");
    return;
  }
  rewardedVideo_ = placement;
}

AdService::HandlerToken AdService::AddRewardedVideoCompletedHandler(Handler handler) {
  // Tokens count up from 1 and are not handed out again after a removal, so a stale token cannot
  // remove a later handler.
  handlers_.emplace_back(++lastToken_, std::move(handler));
  return lastToken_;
}

void AdService::RemoveRewardedVideoCompletedHandler(HandlerToken token) {
  std::erase_if(handlers_, [&](const auto& entry) { return entry.first == token; });
}

void AdService::CloseInterstitial() { interstitial_.reset(); }

void AdService::CompleteRewardedVideo() {
  if (!rewardedVideo_) return;
  // Cleared before the handlers run, so one of them can request another full-screen ad without it
  // being dropped, and a nested call returns at once instead of paying twice.
  rewardedVideo_.reset();
  // A handler may add or remove handlers (a menu unloading itself); run the ones registered now
  // that are still registered when their turn comes.
  const std::vector<std::pair<HandlerToken, Handler>> snapshot = handlers_;
  // Iterating over the copy also keeps a handler's function alive while it removes itself.
  for (const auto& entry : snapshot) {
    const HandlerToken token = entry.first;
    const bool registered = std::any_of(handlers_.begin(), handlers_.end(),
                                        [token](const auto& live) { return live.first == token; });
    // Calling an empty std::function would throw, so one is skipped.
    if (registered && entry.second) entry.second();
  }
}

void AdService::CloseRewardedVideoEarly() { rewardedVideo_.reset(); }

}  // namespace ads
