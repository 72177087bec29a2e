#include "scenes/SceneList.h"

#include "platform/engine/SceneManager.h"
#include "scenes/ConsentScene.h"
#include "scenes/GamePlay.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ResetScene.h"
#include "scenes/SplashScene.h"

namespace scenes {

void RegisterSceneList() {
  // Launch order: consent (it starts the advertising and analytics services), splash, loading
  // screen, main menu. The consent scene and the splash name their successor by position.
  engine::SceneManager::SetSceneList({
      {"Consent", BuildConsent},
      {"Splash", BuildSplash},
      {"Loading", BuildLoading},
      {"MainMenu", BuildMainMenu},
      {"GamePlay", BuildGamePlay},
      {"Reset", BuildReset},
  });
}

}  // namespace scenes
