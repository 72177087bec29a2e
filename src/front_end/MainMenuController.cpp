/*
 * Reports the menu's start, keeps the display awake and hands button presses to a shared game
 * manager. Loading puts its scene load in a field that FixedUpdate reads for the bar, which stays
 * untouched while that field is empty.
 */
#include "front_end/MainMenuController.h"

#include "front_end/LoadProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/window/Screen.h"
#include "services/Qor_GameManager.h"

void MainMenuController::Start() {
  myAudio = GetComponent<audio::AudioSource>();
  Qor_Plugin::Qor_GameManager::Instance().AnalyticsEventStart("Main Menu");
  window::Screen::SetSleepTimeout(window::Screen::kNeverSleep);
}

void MainMenuController::FixedUpdate() { front_end::ShowLoadProgress(asyncLevelLoad, LoadingFiller); }

void MainMenuController::PlayClickSound() {
  // The source is looked up in Start; without one the click is silent.
  if (myAudio) myAudio->Play();
}

void MainMenuController::PlayButton() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer)
    Qor_Plugin::Qor_GameManager::Instance().HidesBanner();
}

void MainMenuController::MoreGamesButton() {
  PlayClickSound();
  Qor_Plugin::Qor_GameManager::Instance().showMoreFunURL();
}

void MainMenuController::RateUsButton() {
  PlayClickSound();
  Qor_Plugin::Qor_GameManager::Instance().showRateUsURL();
}

// Nothing here clears asyncLevelLoad, so once it holds a load, later calls end at once.
engine::Routine MainMenuController::Loading(std::string LevelName) {
  if (asyncLevelLoad) co_return;  // a second request while a scene loads
  asyncLevelLoad = engine::SceneManager::LoadSceneAsync(LevelName);
  co_await engine::WaitForLoad(asyncLevelLoad.get());
}
