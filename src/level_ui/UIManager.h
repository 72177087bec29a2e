#pragma once
// The in-level interface: the banner, pause and resume, the on-screen control groups, every
// scene change out of a running level with its loading bar, the won and lost dialogs, and the
// move to the next level with its unlocking and weapon gate.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {
class AudioSource;
}
namespace engine {
class AsyncOperation;
}
namespace ui {
class Image;
}

class UIManager : public engine::Component {
 public:
  /// The interface of the current gameplay scene.
  static UIManager* instance;

  /// The level's banner view, made with the component.
  ads::BannerViewHandle bannerView = 0;
  /// The groups of on-screen controls.
  std::vector<engine::GameObject*> Controls;
  engine::GameObject* PauseDialogue = nullptr;
  /// The game's settings dialog, opened from the pause dialog over the paused level.
  engine::GameObject* SettingsDialogue = nullptr;
  engine::GameObject* LoadingDialogue = nullptr;
  engine::GameObject* WinDialogue = nullptr;
  engine::GameObject* LoseDialogue = nullptr;
  /// The next-level button on the won dialog.
  engine::GameObject* Next = nullptr;
  /// Played after the last level is won, in place of the won dialog, which follows it.
  engine::GameObject* finalCutScene = nullptr;
  /// The victory robot holding the player's weapon, shown behind every other won dialog.
  engine::GameObject* victoryDisplay = nullptr;
  /// No outcome dialog has been shown in this scene yet.
  bool gameOverOnce = true;
  /// Played once on a loss.
  std::shared_ptr<const audio::AudioClip> loseAud;
  /// The level's sounds that pausing and the outcome dialogs mute.
  std::vector<audio::AudioSource*> stopAudios;
  /// The loading bar; its fill shows the load progress.
  ui::Image* LoadingFiller = nullptr;
  /// The scene load in progress; empty until the loading routine starts one.
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  audio::AudioSource* ButtonClickSound = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 public:
  // Buttons of the heads-up display and the dialogs.
  void Pause();
  void Resume();
  /// The pause dialog's 设置: the settings over the paused level, and back to the pause dialog.
  void OpenSettings();
  void CloseSettings();
  void Restart();
  void Menu();
  void GoToStore();
  void NextLevel();

  void ShowsBanner();
  void HidesBanner();
  void DisableAllControls(bool flag);
  void StopAllAudios();
  void ResumeAllAudios();
  /// The scene change with the loading panel and its bar.
  engine::Routine Loading(std::string sceneName);

  /// Shows the won (`result` true) or lost dialog after `delayTime` scaled seconds, once per scene.
  engine::Routine GameOverUI(bool result, float delayTime);
  void UnlockLevel();
};
