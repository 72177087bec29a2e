// Pause, resume, the banner, the control groups and the scene changes out of a running level.
#include "level_ui/UIManager.h"

#include <cstdio>

#include "level/LevelHooks.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

UIManager* UIManager::instance = nullptr;

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UIManager::Awake() {
  instance = this;
  LevelHooks& hooks = scene().System<LevelHooks>();
  hooks.gameOverUI = [this](bool won, float delaySeconds) { return GameOverUI(won, delaySeconds); };
  hooks.disableAllControls = [this](bool shown) { DisableAllControls(shown); };
  hooks.playButtonClick = [this] {
    if (ButtonClickSound) ButtonClickSound->Play();
  };
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  bannerView = ads::AdService::Instance().CreateBannerView();
}

void UIManager::Start() { ShowsBanner(); }

void UIManager::FixedUpdate() {
  if (!asyncOperation) return;
  char line[48];
  std::snprintf(line, sizeof line, "Async %g", asyncOperation->progress());
  engine::Debug::Log(line);
  if (LoadingFiller)
    LoadingFiller->SetFillAmount(asyncOperation->progress());
  else
    engine::Debug::Log("Async not loaded!");
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The view belongs to this level: its banner goes with the scene, or a later pause would
  // still show it.
  HidesBanner();
  if (LevelHooks* hooks = LevelHooksOf(scene())) {  // they would reach a component that is gone
    hooks->gameOverUI = nullptr;
    hooks->disableAllControls = nullptr;
    hooks->playButtonClick = nullptr;
  }
  // The level's touch controls go with it, and so must what they hold: a sprint toggled on here
  // would otherwise run the player in the next level while its icon offers running.
  input::VirtualInput::table().ReleaseAll(input::Source::Touch);
}

void UIManager::ShowsBanner() { ads::AdService::Instance().ShowBanner(0, bannerView); }

void UIManager::HidesBanner() { ads::AdService::Instance().HideBanner(bannerView); }

void UIManager::Pause() {
  HidesBanner();
  if (ButtonClickSound) ButtonClickSound->Play();
  Show(PauseDialogue, true);
  StopAllAudios();
  engine::Time::timeScale = 0.0f;
}

void UIManager::Resume() {
  ShowsBanner();
  if (ButtonClickSound) ButtonClickSound->Play();
  Show(SettingsDialogue, false);
  Show(PauseDialogue, false);
  engine::Time::timeScale = 1.0f;
  ResumeAllAudios();
}

void UIManager::OpenSettings() {
  if (ButtonClickSound) ButtonClickSound->Play();
  Show(SettingsDialogue, true);
}

void UIManager::CloseSettings() {
  if (ButtonClickSound) ButtonClickSound->Play();
  Show(SettingsDialogue, false);
}

void UIManager::Restart() {
  ShowsBanner();
  engine::Time::timeScale = 1.0f;
  if (ButtonClickSound) ButtonClickSound->Play();
  Show(PauseDialogue, false);
  Show(WinDialogue, false);
  Show(LoseDialogue, false);
  StartCoroutine(Loading("GamePlay"));
}

void UIManager::Menu() {
  ShowsBanner();
  if (ButtonClickSound) ButtonClickSound->Play();
  engine::Time::timeScale = 1.0f;
  Show(PauseDialogue, false);
  Show(WinDialogue, false);
  Show(LoseDialogue, false);
  StartCoroutine(Loading("MainMenu"));
}

void UIManager::GoToStore() {
  ShowsBanner();
  MyGameManager::Instance().StoreAsked = true;
  Menu();
}

void UIManager::DisableAllControls(bool flag) {
  for (engine::GameObject* group : Controls) Show(group, flag);
  engine::Debug::Log("Disable all controls");
}

void UIManager::StopAllAudios() {
  for (audio::AudioSource* source : stopAudios)
    if (source) source->mute = true;
}

void UIManager::ResumeAllAudios() {
  for (audio::AudioSource* source : stopAudios)
    if (source) source->mute = false;
}

engine::Routine UIManager::Loading(std::string sceneName) {
  ShowsBanner();
  Show(LoadingDialogue, true);
  asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName);
  if (!asyncOperation) co_return;  // an unknown scene: the level goes on
  co_await engine::WaitForLoad(asyncOperation.get());
}
