/*
 * Builds the consent dialog from widgets and wires it to one ConsentScript. The script sits on a
 * full-screen holder that stays active while the dialog beneath it starts hidden, so it can run
 * first and show its child when needed. The buttons decide nothing themselves: each forwards its
 * click to the script, which also holds the index of the scene to go on to.
 */
#include "scenes/ConsentScene.h"

#include "front_end/ConsentScript.h"
#include "front_end/Widgets.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusScope.h"
#include "scenes/MainMenuArt.h"
#include "scenes/Shortcuts.h"

namespace scenes {
namespace w = front_end::widgets;

void BuildConsent(engine::Scene& scene) {
  AddShortcuts(scene);
  scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
  engine::GameObject* canvas = w::CanvasRoot(scene, "ConsentCanvas", 0);
  w::Panel(scene, &canvas->transform(), "Backdrop", w::Fill(), w::palette::kText, art::Backdrop());

  // The script's object holds the dialog as its first child.
  engine::GameObject* holder = w::Element(scene, &canvas->transform(), "Consent", w::Fill());
  auto* consent = holder->AddComponent<ConsentScript>();
  consent->nextSceneIndex = 1;
  consent->account = Publisher::Velmora;
  // Covers the screen and carries the card, so switching this one object on or off shows or hides
  // the whole dialog. Nothing may be added to the holder before it.
  ui::Image* dim = w::Panel(scene, &holder->transform(), "Dialog", w::Fill(), w::palette::kDim);
  engine::Transform* card =
      w::Card(scene, &dim->transform(), "Card", w::At({0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 520.0f}),
              "隐私政策与用户协议");
  w::Label(scene, card, "Message", w::At({0.5f, 1.0f}, {0.0f, -175.0f}, {720.0f, 170.0f}),
           "欢迎来到钢铁战场！\n开始游戏前，请阅读并同意我们的\n《隐私政策》和《用户协议》。\n"
           "我们会据此为你提供广告与游戏数据统计服务。",
           26, w::palette::kText, ui::TextAnchor::MiddleCenter);
  w::TextButton(scene, card, "PrivacyPolicyLink", w::At({0.5f, 0.5f}, {-170.0f, -40.0f}, {300.0f, 56.0f}),
                "《隐私政策》", 26, {0.12f, 0.20f, 0.30f, 1.0f}, [consent] { consent->openPrivacyPolicy(); });
  w::TextButton(scene, card, "TermsLink", w::At({0.5f, 0.5f}, {170.0f, -40.0f}, {300.0f, 56.0f}),
                "《用户协议》", 26, {0.12f, 0.20f, 0.30f, 1.0f}, [consent] { consent->openTermPolicy(); });
  // The two answers are centred at -150 and 150 and are 240 wide, which leaves a gap of 60 between
  // them.
  w::TextButton(scene, card, "NoButton", w::At({0.5f, 0.0f}, {-150.0f, 64.0f}, {240.0f, 70.0f}), "不同意", 30,
                w::palette::kButton, [consent] { consent->No(); });
  ui::Button* yes =
      w::TextButton(scene, card, "YesButton", w::At({0.5f, 0.0f}, {150.0f, 64.0f}, {240.0f, 70.0f}),
                    "同意并继续", 30, w::palette::kConfirm, [consent] { consent->Yes(); });
  // Sits on the dialog rather than the holder, so it is inactive while the dialog is hidden.
  dim->gameObject().AddComponent<ui::FocusScope>()->PreferFocus({yes});
  // Shown by the script only while consent is missing.
  dim->gameObject().SetActive(false);
  ads::AddAdOverlay(scene);
}

}  // namespace scenes
