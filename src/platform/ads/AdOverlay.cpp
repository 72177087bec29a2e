/*
 * Draws the local test ads as one canvas with three panels: a banner strip, an interstitial and a
 * rewarded video. AddAdOverlay builds the whole tree once per scene and leaves the panels hidden;
 * from then on Update polls AdService and shows whichever panel matches its state. One timer,
 * shown_, drives both the interstitial's close delay and the video's countdown, and it restarts
 * when the kind of full-screen ad changes. The buttons only report to the service, so a panel
 * disappears on the next Update rather than inside the click.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ads {
namespace {

constexpr int kOverlaySortOrder = 1000;
constexpr glm::vec4 kTestYellow{1.0f, 0.82f, 0.18f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject* Box(engine::Scene& scene, engine::Transform* parent, const char* name,
                        glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                        glm::vec4 color) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  object->AddComponent<ui::Image>()->color = color;
  return object;
}

// Equal minimum and maximum anchors pin the box to one point, so size is its real size. Box with
// anchors {0, 0} to {1, 1} and zero size covers its parent instead.
engine::GameObject* Centred(engine::Scene& scene, engine::Transform* parent, const char* name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  return Box(scene, parent, name, anchor, anchor, position, size, color);
}

ui::Text* Caption(engine::Scene& scene, engine::GameObject* on, const std::string& text, int size,
                  glm::vec4 color) {
  engine::GameObject* object = scene.CreateObject("Text", &on->transform());
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->Stretch();
  auto* label = object->AddComponent<ui::Text>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = ui::TextAnchor::MiddleCenter;
  // The label covers its whole parent, so it must not take pointer hits meant for the button
  // beneath it.
  label->raycastTarget = false;
  return label;
}

// Rounds up, so the countdown reads 1 until the time has really run out: 3.0 total with 2.1 shown
// leaves 0.9 and gives 1. The lower bound keeps a late frame from giving a negative number.
int SecondsLeft(float total, float shown) { return std::max(0, static_cast<int>(std::ceil(total - shown))); }

}  // namespace

AdOverlay* AddAdOverlay(engine::Scene& scene) {
  if (auto* existing = scene.FindObjectOfType<AdOverlay>(true)) return existing;
  engine::GameObject* root = scene.CreateObject("AdOverlay");
  root->AddComponent<ui::Canvas>()->sortOrder = kOverlaySortOrder;
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->Build();
  return overlay;
}

// Must run once, before the first Update, because the Show methods use these pointers without
// checking them.
void AdOverlay::Build() {
  engine::Scene& s = scene();
  engine::Transform* root = &transform();

  // The banner: the network's default size, bottom centre, striped in test yellow.
  banner_ = Centred(s, root, "TestBanner", {0.5f, 0.0f}, {0.0f, 26.0f}, {468.0f, 52.0f}, kTestYellow);
  // Smaller than the strip by 8 each way, which leaves a yellow border 4 wide. The cards below do
  // the same with 12, for a border of 6.
  Centred(s, &banner_->transform(), "Inner", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 44.0f}, kInk);
  bannerText_ = Caption(s, banner_, "", 22, kTestYellow);

  // The interstitial: the whole screen, closable once its countdown has run.
  interstitial_ =
      Box(s, root, "TestInterstitial", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.04f, 0.05f, 0.08f, 0.97f});
  engine::GameObject* card =
      Centred(s, &interstitial_->transform(), "Card", {0.5f, 0.5f}, {0, 20}, {760, 360}, kTestYellow);
  engine::GameObject* inner = Centred(s, &card->transform(), "Inner", {0.5f, 0.5f}, {0, 0}, {748, 348}, kInk);
  interstitialText_ = Caption(s, inner, "", 30, kWhite);
  engine::GameObject* close = Centred(s, &interstitial_->transform(), "CloseButton", {1, 1}, {-110, -50},
                                      {180, 60}, {0.25f, 0.27f, 0.32f, 1.0f});
  interstitialClose = close->AddComponent<ui::Button>();
  interstitialCloseText_ = Caption(s, close, "", 24, kWhite);
  // Captures nothing and goes through the service, which holds the state; Update then hides the
  // panel.
  interstitialClose->onClick.AddListener([] { AdService::Instance().CloseInterstitial(); });
  // Escape and a pad's B close it too, once the button may (a button that may not ignores them).
  interstitial_->AddComponent<ui::FocusScope>()->cancelButton = interstitialClose;

  // The rewarded video: a countdown with a progress bar; closing early pays nothing.
  rewarded_ = Box(s, root, "TestRewardedVideo", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.03f, 0.04f, 0.06f, 0.98f});
  engine::GameObject* screen =
      Centred(s, &rewarded_->transform(), "Screen", {0.5f, 0.5f}, {0, 40}, {820, 400}, kTestYellow);
  engine::GameObject* picture =
      Centred(s, &screen->transform(), "Inner", {0.5f, 0.5f}, {0, 0}, {808, 388}, kInk);
  rewardedText_ = Caption(s, picture, "", 30, kWhite);
  Centred(s, &rewarded_->transform(), "Track", {0.5f, 0.5f}, {0, -200}, {820, 14},
          {0.2f, 0.22f, 0.26f, 1.0f});
  // Same place and size as the track, so the unfilled part of the bar lets the track show through.
  rewardedBar_ = Centred(s, &rewarded_->transform(), "Bar", {0.5f, 0.5f}, {0, -200}, {820, 14}, kTestYellow)
                     ->GetComponent<ui::Image>();
  rewardedBar_->type = ui::Image::Type::Filled;
  rewardedBar_->SetFillAmount(0.0f);
  engine::GameObject* skip = Centred(s, &rewarded_->transform(), "CloseButton", {1, 1}, {-130, -50},
                                     {220, 60}, {0.25f, 0.27f, 0.32f, 1.0f});
  rewardedClose = skip->AddComponent<ui::Button>();
  Caption(s, skip, "关闭（无奖励）", 22, kWhite);
  rewardedClose->onClick.AddListener([] { AdService::Instance().CloseRewardedVideoEarly(); });
  rewarded_->AddComponent<ui::FocusScope>()->cancelButton = rewardedClose;

  // Only the panels are switched off. The component sits on the root, which stays active, so
  // Update keeps running and can bring them back.
  banner_->SetActive(false);
  interstitial_->SetActive(false);
  rewarded_->SetActive(false);
}

void AdOverlay::Update() {
  const AdService& ads = AdService::Instance();
  // The service refuses a second full-screen ad, so at most one of the two is set and the order of
  // these tests decides nothing.
  const Showing now = ads.rewardedVideoShowing()  ? Showing::RewardedVideo
                      : ads.interstitialShowing() ? Showing::Interstitial
                                                  : Showing::None;
  // A newly seen ad starts at zero without being charged for the frame that preceded it. Unscaled
  // time keeps the countdown going while the game is paused with a time scale of 0.
  if (now != showing_)
    shown_ = 0.0f;
  else
    shown_ += engine::Time::unscaledDeltaTime();
  showing_ = now;
  // These read showing_ and shown_, so they must come after both are updated. The rewarded video
  // goes last because finishing it changes both.
  ShowBanner();
  ShowInterstitial();
  ShowRewardedVideo();
}

void AdOverlay::ShowBanner() {
  const AdService& ads = AdService::Instance();
  const BannerView* shown = nullptr;
  // There is one strip for all views, and the loop does not stop at the first match: with views 1
  // and 3 visible, view 3 is shown.
  for (const BannerView& view : ads.bannerViews())
    if (view.visible) shown = &view;
  // A full-screen ad hides the strip without touching the view's visible flag, so the banner
  // returns by itself afterwards.
  banner_->SetActive(shown != nullptr && showing_ == Showing::None);
  if (shown) bannerText_->SetText("测试广告 · 横幅 · 广告位 " + std::to_string(shown->placement));
}

void AdOverlay::ShowInterstitial() {
  interstitial_->SetActive(showing_ == Showing::Interstitial);
  if (showing_ != Showing::Interstitial) return;
  const int placement = AdService::Instance().interstitialShowing().value_or(0);
  interstitialText_->SetText("测试广告\n插页广告 · 广告位 " + std::to_string(placement));
  // With the delay of 3, 1.2 seconds shown gives a disabled button reading 2; from 3.0 on it is
  // enabled and reads as a close button.
  const bool closable = shown_ >= interstitialCloseDelay;
  interstitialClose->SetInteractable(closable);
  interstitialCloseText_->SetText(
      closable ? "关闭 ×" : std::to_string(SecondsLeft(interstitialCloseDelay, shown_)) + " 秒");
}

void AdOverlay::ShowRewardedVideo() {
  if (showing_ == Showing::RewardedVideo && shown_ >= rewardedVideoLength) {
    // Watched to the end: the network pays every registered handler once and closes the video.
    AdService::Instance().CompleteRewardedVideo();
    // A completion handler may already have asked for another video. Forgetting the finished one
    // makes the next Update see a change and start that video from zero, instead of continuing the
    // old count and paying again at once.
    showing_ = Showing::None;
    shown_ = 0.0f;
  }
  rewarded_->SetActive(showing_ == Showing::RewardedVideo);
  if (showing_ != Showing::RewardedVideo) return;
  const int placement = AdService::Instance().rewardedVideoShowing().value_or(0);
  rewardedText_->SetText("测试广告\n激励视频 · 广告位 " + std::to_string(placement) +
                         "\n看完可获得奖励，还剩 " +
                         std::to_string(SecondsLeft(rewardedVideoLength, shown_)) + " 秒");
  // Reaching the full length was handled above, so the fill stays below 1 and the length is above
  // zero here: 2 of 5 seconds gives 0.4.
  rewardedBar_->SetFillAmount(shown_ / rewardedVideoLength);
}

}  // namespace ads
