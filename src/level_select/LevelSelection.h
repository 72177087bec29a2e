#pragma once
// The services of the level selection panel around the grid: the saved progress, the banner, the
// visit report, keeping the screen awake, the click, and leaving the panel through a loading bar.
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Image;
}

class LevelSelection : public engine::Component {
 public:
  /// The scene load started by Loading; empty until then.
  std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;
  /// The click: the audio source on the same object, looked up before the first frame.
  audio::AudioSource* myAudio = nullptr;
  ui::Image* LoadingFiller = nullptr;
  engine::GameObject* LoadingDialog = nullptr;
  /// Banner view of this panel, made with the component.
  ads::BannerViewHandle bannerView = 0;

  /// Records `levelNo` - 1 as the stored level index; the level played is still the one the
  /// grid or the next-level move chose.
  void SelectLevel(int levelNo);
  /// Go-on button: loads the gameplay scene.
  void NextButtonPressed();
  /// Back button: click, then a fresh main menu.
  void BackToMenu();
  void ShowsBanner();
  void HidesBanner();
  engine::Routine Loading(std::string LevelName);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};
