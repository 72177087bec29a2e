/*
 * Start reports the splash and hands the wait to a coroutine, so frames keep running until the
 * next scene loads.
 */
#include "front_end/StartNextScene.h"

#include "platform/engine/SceneManager.h"
#include "services/Qor_GameManager.h"

void StartNextScene::Start() {
  Qor_Plugin::Qor_GameManager::Instance().AnalyticsEventStart("Splash");
  StartCoroutine(PlayScene());
}

engine::Routine StartNextScene::PlayScene() {
  co_await engine::WaitForSeconds(mPlaySceneInSeconds);
  engine::SceneManager::LoadScene(mNextScene);
}
