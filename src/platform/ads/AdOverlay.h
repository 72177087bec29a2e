#pragma once
// How the local test advertising network looks on screen: a banner strip marked as a test
// advertisement, a full-screen interstitial that can be closed after a short countdown, and a
// rewarded video that either plays to its end (and pays, once) or is closed early (and pays
// nothing). It reads what the AdService shows and reports closes and completions back.
#include "platform/engine/Component.h"

namespace engine {
class Scene;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace ads {

class AdOverlay;
AdOverlay* AddAdOverlay(engine::Scene& scene);

class AdOverlay : public engine::Component {
 public:
  /// Real seconds before an interstitial's close button works.
  float interstitialCloseDelay = 3.0f;
  /// Real seconds a rewarded video plays.
  float rewardedVideoLength = 5.0f;

  /// The buttons the player presses (scripts press them with Click()).
  ui::Button* interstitialClose = nullptr;
  ui::Button* rewardedClose = nullptr;

  /// Seconds the current interstitial or video has shown.
  float shownSeconds() const { return shown_; }

 protected:
  void Update() override;

 private:
  friend AdOverlay* AddAdOverlay(engine::Scene& scene);
  void Build();
  void ShowBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();

  engine::GameObject* banner_ = nullptr;
  ui::Text* bannerText_ = nullptr;
  engine::GameObject* interstitial_ = nullptr;
  ui::Text* interstitialText_ = nullptr;
  ui::Text* interstitialCloseText_ = nullptr;
  engine::GameObject* rewarded_ = nullptr;
  ui::Text* rewardedText_ = nullptr;
  ui::Image* rewardedBar_ = nullptr;
  enum class Showing { None, Interstitial, RewardedVideo };
  Showing showing_ = Showing::None;
  float shown_ = 0.0f;
};

/// The overlay of `scene`, drawn above every other canvas; made on the first call.
AdOverlay* AddAdOverlay(engine::Scene& scene);

}  // namespace ads
