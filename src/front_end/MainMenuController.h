#pragma once
// The main menu's start-up report, keeping the screen awake, the play button's banner request
// and the more-games and rate-us buttons.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Image;
}

class MainMenuController : public engine::Component {
 public:
  /// A loading panel of the menu; the menu never loads a scene itself.
  engine::Transform* LoadingDialog = nullptr;
  ui::Image* LoadingFiller = nullptr;
  /// The scene load started by Loading; empty until then.
  std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;
  /// This object's own audio source: the click of the two link buttons.
  audio::AudioSource* myAudio = nullptr;

  void PlayClickSound();
  /// On phones, hides the facade's banner; elsewhere nothing.
  void PlayButton();
  void MoreGamesButton();
  void RateUsButton();
  engine::Routine Loading(std::string LevelName);

 protected:
  void Start() override;
  void FixedUpdate() override;
};
