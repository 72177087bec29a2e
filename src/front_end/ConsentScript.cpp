/*
 * Starts analytics and advertising, then either shows the consent dialog or loads the next scene
 * at once. The stored flag kIsFirstTime is nonzero once the player has accepted, and here only Yes
 * writes it.
 */
#include "front_end/ConsentScript.h"

#include "platform/ads/AdService.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/system/OpenUrl.h"
#include "progress/PrefKeys.h"

void ConsentScript::Start() {
  setPrivayandTermsLink();
  analytics::Analytics::Initialize();
  // The network hears the player's real answer: consent only once it has been given.
  const bool accepted = storage::PlayerPrefs::GetInt(PrefKeys::kIsFirstTime, 0) != 0;
  ads::AdService::Instance().Initialize(accepted);
  dialog = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
  if (!accepted) {
    if (dialog) dialog->SetActive(true);
  } else {
    // Stored consent can pass through No because that method writes nothing: it hides the dialog
    // and loads the next scene.
    No();
  }
}

void ConsentScript::setPrivayandTermsLink() {
  const std::string_view site = front_end::PublisherSite(account);
  // With no site for the account, the links already set on the component stay in use.
  if (site.empty()) return;
  PrivacyPolicyLink = std::string(site) + "/privacy-policy.htm";
  TermConditionsLink = std::string(site) + "/terms-of-use.htm";
}

void ConsentScript::openPrivacyPolicy() { sys::OpenURL(PrivacyPolicyLink); }

void ConsentScript::openTermPolicy() { sys::OpenURL(TermConditionsLink); }

void ConsentScript::Yes() {
  storage::PlayerPrefs::SetInt(PrefKeys::kIsFirstTime, 1);
  // Start passed false for this player, so the service has to be told of the new answer before the
  // scene changes.
  ads::AdService::Instance().Initialize(true);
  if (dialog) dialog->SetActive(false);
  engine::SceneManager::LoadScene(nextSceneIndex);
}

void ConsentScript::No() {
  if (dialog) dialog->SetActive(false);
  engine::SceneManager::LoadScene(nextSceneIndex);
}
