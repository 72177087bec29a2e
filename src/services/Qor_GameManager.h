#pragma once
// The process-wide facade for interstitials, its own banner, the two store links and analytics
// progression events. Every call passes straight through to its service and returns at once.
#include <memory>
#include <string_view>

#include "platform/ads/AdService.h"

namespace Qor_Plugin {

class Qor_GameManager {
 public:
  /// The single facade, created (with its banner view) on first access.
  static Qor_GameManager& Instance();

  /// Banner view of the facade: the service's default size and position.
  ads::BannerViewHandle bannerView = 0;

  /// Shows the banner of placement 0 in `bannerView`.
  void ShowsBanner();
  void HidesBanner();
  /// The same as ShowsBanner: `indexNo` is ignored, the banner is always placement 0.
  void showBanner(int indexNo);
  void HideBanner();
  void showInterstitial(int indexNo);
  /// Progression event with status start and `eventString` as its label.
  void AnalyticsEventStart(std::string_view eventString);
  /// Progression event with status complete and `eventString` as its label.
  void AnalyticsEventEnd(std::string_view eventString);
  /// Opens the advertising service's more-games address in the browser.
  void showMoreFunURL();
  /// Opens the advertising service's rate-us address in the browser.
  void showRateUsURL();

  Qor_GameManager(const Qor_GameManager&) = delete;
  Qor_GameManager& operator=(const Qor_GameManager&) = delete;

 private:
  Qor_GameManager() = default;

  static std::unique_ptr<Qor_GameManager> _instance;
};

}  // namespace Qor_Plugin
