/*
 * Forwards advertising, link and analytics calls to their services, holding only a banner view
 * handle of its own. The first access creates that view; the show and hide calls then pass the
 * same handle, so they act on one banner.
 */
#include "services/Qor_GameManager.h"

#include "platform/analytics/Analytics.h"
#include "platform/system/OpenUrl.h"

namespace Qor_Plugin {

namespace {
constexpr int kBannerPlacement = 0;
}

std::unique_ptr<Qor_GameManager> Qor_GameManager::_instance;

Qor_GameManager& Qor_GameManager::Instance() {
  if (!_instance) {
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<Qor_GameManager> facade(new Qor_GameManager());
    facade->bannerView = ads::AdService::Instance().CreateBannerView();
    // Stored only once the view exists: if creating it throws, _instance stays empty and the next
    // access tries again.
    _instance = std::move(facade);
  }
  return *_instance;
}

void Qor_GameManager::ShowsBanner() { ads::AdService::Instance().ShowBanner(kBannerPlacement, bannerView); }

void Qor_GameManager::HidesBanner() { ads::AdService::Instance().HideBanner(bannerView); }

void Qor_GameManager::showBanner(int /*indexNo*/) { ShowsBanner(); }

void Qor_GameManager::HideBanner() { HidesBanner(); }

void Qor_GameManager::showInterstitial(int indexNo) { ads::AdService::Instance().ShowInterstitial(indexNo); }

void Qor_GameManager::AnalyticsEventStart(std::string_view eventString) {
  analytics::Analytics::ProgressionEvent(analytics::Status::Start, eventString);
}

void Qor_GameManager::AnalyticsEventEnd(std::string_view eventString) {
  analytics::Analytics::ProgressionEvent(analytics::Status::Complete, eventString);
}

void Qor_GameManager::showMoreFunURL() { sys::OpenURL(ads::AdService::Instance().MoreGamesUrl()); }

void Qor_GameManager::showRateUsURL() { sys::OpenURL(ads::AdService::Instance().RateUsUrl()); }

}  // namespace Qor_Plugin
