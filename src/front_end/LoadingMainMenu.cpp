/*
 * Starts one background scene load from Start and keeps it in a field that FixedUpdate reads to
 * fill the bar.
 */
#include "front_end/LoadingMainMenu.h"

#include "front_end/LoadProgress.h"

void LoadingMainMenu::Start() { StartCoroutine(Loading("MainMenu")); }

void LoadingMainMenu::FixedUpdate() { front_end::ShowLoadProgress(asyncOperation, LoadingFiller); }

engine::Routine LoadingMainMenu::Loading(std::string sceneName) {
  asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName);
  co_await engine::WaitForLoad(asyncOperation.get());
}
