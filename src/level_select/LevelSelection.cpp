/*
 * Sets up the selection panel and handles leaving it. Awake makes the banner view that Start then
 * shows, after loading the saved progress. Both exits go through Loading, whose operation is kept
 * in asyncLevelLoad; FixedUpdate feeds that to the loading bar, and a set value turns away further
 * loads.
 */
#include "level_select/LevelSelection.h"

#include "front_end/LoadProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/window/Screen.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"
#include "services/Qor_GameManager.h"

namespace {
constexpr int kBannerPlacement = 0;
}

// Made in Awake because ShowsBanner, called from Start, needs the handle.
void LevelSelection::Awake() { bannerView = ads::AdService::Instance().CreateBannerView(); }

void LevelSelection::Start() {
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  myAudio = GetComponent<audio::AudioSource>();
  ShowsBanner();
  Qor_Plugin::Qor_GameManager::Instance().AnalyticsEventStart("Level Selection");
  window::Screen::SetSleepTimeout(window::Screen::kNeverSleep);
}

void LevelSelection::FixedUpdate() { front_end::ShowLoadProgress(asyncLevelLoad, LoadingFiller); }

void LevelSelection::OnDestroy() {
  // The view belongs to this panel: its banner goes with the scene.
  ads::AdService::Instance().HideBanner(bannerView);
}

// Level 6 is stored as 5, the same zero-based form that the weapon reward table uses.
void LevelSelection::SelectLevel(int levelNo) {
  storage::PlayerPrefs::SetInt(PrefKeys::kCurrentLevel, levelNo - 1);
}

void LevelSelection::NextButtonPressed() { StartCoroutine(Loading("GamePlay")); }

void LevelSelection::BackToMenu() {
  if (myAudio) myAudio->Play();
  StartCoroutine(Loading("MainMenu"));
}

void LevelSelection::ShowsBanner() { ads::AdService::Instance().ShowBanner(kBannerPlacement, bannerView); }

void LevelSelection::HidesBanner() { ads::AdService::Instance().HideBanner(bannerView); }

// The name is taken by value, so the routine holds its own copy for as long as it runs.
engine::Routine LevelSelection::Loading(std::string LevelName) {
  if (asyncLevelLoad) co_return;  // a second tap while a scene loads
  if (LoadingDialog) LoadingDialog->SetActive(true);
  asyncLevelLoad = engine::SceneManager::LoadSceneAsync(LevelName);
  co_await engine::WaitForLoad(asyncLevelLoad.get());
}
