/*
 * Puts the process-wide state that front-end tests share, such as the engine, the ads, the save
 * data and the scene list, back to known values before each test. A test enters a scene with Load,
 * moves it on with Frames or RunUntilScene, and reads the outcome through Active, Coins and
 * opened. The base fixture's SetUp runs first and its TearDown last, so everything here happens
 * while the base fixture is set up.
 */
#pragma once
// The front end's scenes on a fresh data directory: the game's scene list with an empty
// "GamePlay", a captured browser, and helpers to run frames and read the preference store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/system/OpenUrl.h"
#include "platform/window/Screen.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "scenes/ConsentScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ResetScene.h"
#include "scenes/SplashScene.h"
#include "storage_fixture.h"

class FrontEndTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    engine::Engine::Reset();
    engine::Random::InitState(7);
    engine::Time::timeScale = 1.0f;
    engine::Application::ResetQuit();
    audio::AudioListener::volume = 1.0f;
    window::Screen::Reset();
    SaveData::Instance = std::make_unique<SaveData>();
    MyGameManager::Instance().CurrentLevel = 1;
    // The ad service is a singleton, so an ad left up by an earlier test would still be showing
    // here.
    CloseAds();
    ads::AdService::Instance().ClearRequests();
    // The lambda holds this fixture's address, so TearDown has to replace it before the fixture is
    // destroyed.
    sys::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // The order matters because scenes also refer to each other by position, counted from 0:
    // Consent is 0 and MainMenu is 3.
    engine::SceneManager::SetSceneList({{"Consent", scenes::BuildConsent},
                                        {"Splash", scenes::BuildSplash},
                                        {"Loading", scenes::BuildLoading},
                                        {"MainMenu", scenes::BuildMainMenu},
                                        {"GamePlay", [](engine::Scene&) {}},
                                        {"Reset", scenes::BuildReset}});
  }
  void TearDown() override {
    engine::Engine::Reset();
    CloseAds();
    sys::SetUrlOpener({});
    TempDataDirTest::TearDown();
  }

  static void CloseAds() {
    // Each flag is tested first, so this can be called with no ad up. Closing a video early pays
    // no coins, which keeps the clean-up from changing the balance.
    ads::AdService& service = ads::AdService::Instance();
    if (service.interstitialShowing()) service.CloseInterstitial();
    if (service.rewardedVideoShowing()) service.CloseRewardedVideoEarly();
  }

  /// Loads the scene named `name` from the list and runs its first frame.
  engine::Scene& Load(const std::string& name) {
    engine::Scene& scene = engine::SceneManager::LoadImmediately(engine::SceneManager::PositionOf(name));
    engine::Engine::RunFrames(1);
    return scene;
  }
  static engine::Scene& Active() { return *engine::SceneManager::GetActiveScene(); }
  static void Frames(int n) { engine::Engine::RunFrames(n); }
  /// Runs frames until the scene named `name` is shown (at most `limit`).
  static bool RunUntilScene(const std::string& name, int limit = 600) {
    // The check comes before the frame, so a limit of n runs up to n frames but doesn't look again
    // after the last one: with 2 it checks, runs a frame and checks once more.
    for (int i = 0; i < limit; ++i) {
      if (engine::SceneManager::GetActiveScene() && engine::SceneManager::GetActiveScene()->name() == name)
        return true;
      engine::Engine::RunFrames(1);
    }
    return false;
  }
  static int Coins() { return storage::PlayerPrefs::GetInt("TotalCoins"); }

  std::vector<std::string> opened;
};
